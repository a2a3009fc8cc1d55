# Ctrl+F5 during a long build: the window saves the screen as the build has it,
# and the recording names the build's pass, so the replay takes its shot at that
# pass of its own build and gets the same picture, not the finished fractal.
# The build: 32767 passes of a two-vector element whose last vector is as long
# as the element is wide, so that it never settles (seconds, on this machine).
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
session=$E2E_WORK/session.txt caps=$E2E_WORK/caps replayed=$E2E_WORK/replayed
mkdir -p "$caps" "$replayed"

start_on_work_screen work --scale 1 --record "$session" --capture-dir "$caps"
set_iterations 32767
drag 73 253 173 253
drag 73 253 133 173
park

keys m v
building() { xdotool getwindowname "$WINDOW" | grep -q ' - pass '; }
wait_for 20 "the build's progress in the title" building
keys ctrl+F5
saved() { grep -q '\.png$' "$E2E_WORK/stdout"; }
wait_for 10 "the screenshot" saved
building || fail "the build ended before the screenshot could be checked; it needs to be longer here"
wait_for 60 "the fractal" fractal_shown built
sleep 1.5
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=

capture=$(grep '\.png$' "$E2E_WORK/stdout" | head -n 1)
name=$(basename "$capture")
grep -Eq "^shot $name pass [0-9]+$" "$session" || fail "the shot line does not name the build's pass: $(grep '^shot' "$session")"
[ "$(tool diff "$capture" "$E2E_WORK/built.png")" -gt 100 ] || fail "the screenshot shows the finished fractal"
"$E2E_REPLAY" --out "$replayed" "$session" >"$E2E_WORK/replay.out" 2>&1 || fail "the replay failed: $(cat "$E2E_WORK/replay.out")"
[ "$(tool diff "$capture" "$replayed/$name")" -eq 0 ] || fail "the replayed shot differs from the window's, taken inside the build"
echo "a shot inside a build replayed at its pass"
