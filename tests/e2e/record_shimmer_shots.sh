# Three Ctrl+F5 during the shimmer of the colours: each saved picture and the
# replay's shot of its recorded line are the same pixels, palette and all,
# although the window's clock and the replay's run at other rates while the
# program waits on the clock.
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
session=$E2E_WORK/session.txt caps=$E2E_WORK/caps replayed=$E2E_WORK/replayed
mkdir -p "$caps" "$replayed"

start_on_work_screen work --scale 1 --record "$session" --capture-dir "$caps"
draw_koch_element
keys m v
wait_for 10 "the fractal" fractal_shown built
click 320 240
park
shimmering() { differs_from built shimmer; }
wait_for 5 "the shimmer" shimmering
for n in 1 2 3; do
  sleep 0.7
  keys ctrl+F5
  saved() { [ "$(grep -c '\.png$' "$E2E_WORK/stdout")" -ge "$n" ]; }
  wait_for 10 "screenshot $n" saved
done
click 320 240
park
wait_for 5 "the work screen after the shimmer" work_screen_shown back
keys Escape
wait_for 5 "the quit question" quit_question_shown question
keys t
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"

grep -Eq '^wait [0-9]+ passes$' "$session" || fail "no wait counted in passes in the session"
"$E2E_REPLAY" --out "$replayed" "$session" >"$E2E_WORK/replay.out" 2>&1 || fail "the replay failed: $(cat "$E2E_WORK/replay.out")"
mapfile -t captures < <(grep '\.png$' "$E2E_WORK/stdout")
[ "${#captures[@]}" -eq 3 ] || fail "${#captures[@]} screenshots"
for capture in "${captures[@]}"; do
  name=$(basename "$capture")
  grep -qx "shot $name" "$session" || fail "no shot line for $name"
  [ "$(tool lit "$capture" 0 0 639 479)" -gt 800 ] || fail "$name shows no fractal"
  [ "$(tool diff "$capture" "$replayed/$name")" -eq 0 ] ||
    fail "the replayed $name differs from the window's in $(tool diff "$capture" "$replayed/$name") pixels"
done
# Taken apart in time, the three show the palette at three moments.
[ "$(tool diff "${captures[0]}" "${captures[1]}")" -gt 100 ] && [ "$(tool diff "${captures[1]}" "${captures[2]}")" -gt 100 ] ||
  fail "the three screenshots do not show the shimmer moving on"
echo "three shots in the shimmer replayed pixel for pixel"
