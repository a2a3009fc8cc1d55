# --calm: the window shows the shimmer's colours changing at most twice a
# second (the program still cycles at its own pace; only what is shown waits).
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen work --scale 1 --calm
draw_koch_element
keys m
keys v
wait_for 10 "the fractal" fractal_shown still
click 639 479
wait_for 5 "the shimmer" differs_from still shimmer0

# Shots as fast as they come for three seconds: no more than 2 a second differ
# from the shot before them.
changes=0 shots=0 previous=shimmer0
deadline=$((SECONDS + 3))
while [ "$SECONDS" -lt "$deadline" ]; do
  shots=$((shots + 1))
  shot "s$shots"
  [ "$(tool diff "$E2E_WORK/$previous.png" "$E2E_WORK/s$shots.png")" -eq 0 ] || changes=$((changes + 1))
  previous="s$shots"
done
[ "$shots" -ge 10 ] || fail "only $shots shots in 3 s: too few to tell"
[ "$changes" -ge 3 ] || fail "the calm shimmer changed only $changes times in 3 s"
[ "$changes" -le 8 ] || fail "the calm shimmer changed $changes times in 3 s ($shots shots)"
click 639 479
wait_for 5 "the work screen after the shimmer" work_screen_shown back
