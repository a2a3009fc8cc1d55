# A recording killed with kill -9 while the window idles still replays up to
# about a second before the kill: the idle time is written as it passes. Here
# the fractal is built just before the kill; the replay builds it too.
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
session=$E2E_WORK/session.txt replayed=$E2E_WORK/replayed
mkdir -p "$replayed"

start_on_work_screen work --scale 1 --record "$session"
draw_koch_element
keys m v
wait_for 10 "the fractal" fractal_shown window
sleep 2.5
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=

# The waits after the last input add up to within a second of the kill.
idle=$(awk '/^type v$/ { t = 0; seen = 1; next } seen && /^wait / { t += $2 } END { print t + 0 }' "$session")
awk -v t="$idle" 'BEGIN { exit !(t >= 1.5) }' || fail "only $idle s of waits after the build's key: $(tail -n 5 "$session")"
grep -q '^# The session was cut off' "$session" && fail "a killed session cannot have its closing line"

echo "shot end.png" >>"$session"
"$E2E_REPLAY" --out "$replayed" "$session" >"$E2E_WORK/replay.out" 2>&1 || fail "the replay failed: $(cat "$E2E_WORK/replay.out")"
[ "$(tool diff "$E2E_WORK/window.png" "$replayed/end.png")" -eq 0 ] ||
  fail "the replay of the killed session does not end on the fractal the window showed"

# The window's --record never takes '-': standard output carries the screenshots' paths.
(cd "$E2E_WORK" && exec "$E2E_PROGRAM" --record - >dash.out 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "--record - gave exit $code: $(cat "$E2E_WORK/dash.out")"
grep -q -- "--record needs a file name" "$E2E_WORK/dash.out" || fail "--record - without a clear message: $(cat "$E2E_WORK/dash.out")"
[ ! -e "$E2E_WORK/-" ] || fail "--record - made a file named -"
echo "a killed recording replays to its last second"
