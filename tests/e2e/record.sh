# --record writes the session in the real window as a replay script, flushed as
# it goes: replayed, it gives the same screens, pixel for pixel (the idle points
# included), and the same fractal as the window showed. A session cut off by a
# crash leaves its script complete up to then; one that ends by quitting ends
# with a check that the replayed program ends too.
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
caps=$E2E_WORK/caps replayed=$E2E_WORK/replayed
mkdir -p "$caps" "$replayed"

# screenshots: the paths Ctrl+F5 printed, in order.
screenshots() { grep '\.png$' "$E2E_WORK/stdout"; }
# wait_screenshots N: until Ctrl+F5 has saved N screenshots.
saved() { [ "$(screenshots | wc -l)" -ge "$1" ]; }
wait_screenshots() { wait_for 5 "screenshot $1" saved "$1"; }

start_on_work_screen work --scale 1 --record "$E2E_WORK/session.txt" --capture-dir "$caps"
draw_koch_element
# Over the grid the idle points show; they move a little every polling pass.
move 150 150
sleep 0.6
keys ctrl+F5
wait_screenshots 1
# Four iterations instead of three, typed on the rules screen.
set_iterations 4
keys m v
wait_for 10 "the fractal" fractal_shown window
keys ctrl+F5
wait_screenshots 2
# A crash: nothing is written after this, and nothing more is needed.
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=

session=$E2E_WORK/session.txt
head -n 1 "$session" | grep -Eq '^# zorvatika-replay --seed [0-9]+ --clock [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\.[0-9][0-9]$' ||
  fail "the first line does not name the seed and the clock: $(head -n 1 "$session")"
[ "$(grep -c '^shot zorvatika-.*\.png$' "$session")" -eq 2 ] || fail "the script has no shot line for each screenshot"
grep -q '^type 4$' "$session" && grep -q '^key enter$' "$session" || fail "the typed count is not in the script"
echo "dump end.json" >>"$session"
"$E2E_REPLAY" --out "$replayed" "$session" >"$E2E_WORK/replay.out" 2>&1 || fail "the replay failed: $(cat "$E2E_WORK/replay.out")"

work_shot=$(screenshots | sed -n 1p) fractal_shot=$(screenshots | sed -n 2p)
for saved_shot in "$work_shot" "$fractal_shot"; do
  [ -f "$replayed/$(basename "$saved_shot")" ] || fail "the replay made no $(basename "$saved_shot")"
done
# The work screen with its element and the idle points where the window had them;
# only the clock may differ, as the replay's clock runs on its own. The idle
# points bounce off the clock's digits too: one that met a digit while the two
# clocks showed other seconds (the window's passes run late on a busy machine)
# parts from the window's there. So in the panel beside the grid a point or two
# may differ, each a pixel where it is and one where it would be; twenty moved
# wrongly would make about forty.
work_diff() { tool diff "$work_shot" "$replayed/$(basename "$work_shot")" "$CLOCK_AREA" "$@"; }
[ "$(work_diff 452,0,639,479)" -eq 0 ] || fail "the replayed work screen differs from the window's"
[ "$(work_diff)" -le 4 ] || fail "the replayed idle points differ from the window's: $(work_diff) pixels"
# The fractal, pixel for pixel as the window showed it, and as its screenshot.
[ "$(tool diff "$E2E_WORK/window.png" "$replayed/$(basename "$fractal_shot")")" -eq 0 ] ||
  fail "the replayed fractal differs from the one in the window"
[ "$(tool diff "$fractal_shot" "$replayed/$(basename "$fractal_shot")")" -eq 0 ] ||
  fail "the replayed fractal differs from the window's screenshot"
grep -q '"iterationCount":4,' "$replayed/end.json" || fail "the replayed program does not have the count 4"
grep -q '"elementCount":4,' "$replayed/end.json" || fail "the replayed element does not have 4 vectors"

# Quitting ends the script with a wait for the end and expect-exit; the replay
# ends as the program did.
: >"$E2E_WORK/stdout"
start_on_work_screen again --scale 1 --record "$E2E_WORK/quit.txt"
keys Escape
wait_for 5 "the quit question" quit_question_shown question
keys t
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after quitting"
[ "$(tail -n 1 "$E2E_WORK/quit.txt")" = "expect-exit" ] || fail "the quit session does not end with expect-exit"
"$E2E_REPLAY" "$E2E_WORK/quit.txt" >"$E2E_WORK/replay.out" 2>&1 || fail "the quit session's replay: $(cat "$E2E_WORK/replay.out")"

# A recording that cannot be written stops the program before its window opens.
code=0
"$E2E_PROGRAM" --record "$E2E_WORK/no/such/dir/s.txt" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || code=$?
[ "$code" -eq 1 ] || fail "an unwritable recording gave exit code $code"
[ "$(wc -l <"$E2E_WORK/err")" -eq 1 ] && grep -q "cannot write the recording" "$E2E_WORK/err" ||
  fail "an unwritable recording: $(cat "$E2E_WORK/err")"
