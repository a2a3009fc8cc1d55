# A --scale too large for the display makes the window at the largest scale that
# fits, with one line on stderr saying so; one that fits is taken as it is.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb 1280x1024

start_program --scale 3
[ "$WIN_W" = 1280 ] && [ "$WIN_H" = 960 ] || fail "--scale 3 on 1280x1024 gave ${WIN_W}x${WIN_H}, expected 1280x960"
[ "$WIN_X" -ge 0 ] && [ "$WIN_Y" -ge 0 ] && [ $((WIN_X + WIN_W)) -le 1280 ] && [ $((WIN_Y + WIN_H)) -le 1024 ] ||
  fail "the window at ($WIN_X, $WIN_Y) is not on the display"
[ "$(wc -l <"$E2E_WORK/stderr")" -eq 1 ] || fail "stderr: $(cat "$E2E_WORK/stderr")"
grep -q -- "--scale 3 .* 1280 x 1024 display; using --scale 2" "$E2E_WORK/stderr" || fail "stderr: $(cat "$E2E_WORK/stderr")"
park
wait_for 5 "the work screen at scale 2" work_screen_shown work
kill "$PROGRAM_PID"
wait_exit 5

start_program --scale 2
[ "$WIN_W" = 1280 ] && [ "$WIN_H" = 960 ] || fail "--scale 2 on 1280x1024 gave ${WIN_W}x${WIN_H}"
[ ! -s "$E2E_WORK/stderr" ] || fail "a fitting scale made a complaint: $(cat "$E2E_WORK/stderr")"
