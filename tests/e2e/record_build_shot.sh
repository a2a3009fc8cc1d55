# Ctrl+F5 during a long build: the window saves the screen as the build has it,
# and the recording names the build (the contour vector's) and its pass, so the
# replay takes its shot at that pass of the same build of its own and gets the
# same picture, not the finished fractal nor the first build's.
# The builds: a contour of three vectors, each built in 20000 passes of a
# two-vector element that never settles (a second or more each).
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
session=$E2E_WORK/session.txt caps=$E2E_WORK/caps replayed=$E2E_WORK/replayed
mkdir -p "$caps" "$replayed"

start_on_work_screen work --scale 1 --record "$session" --capture-dir "$caps"
set_iterations 20000
draw_long_build contour

keys m v
building() { xdotool getwindowname "$WINDOW" | grep -q ' - pass '; }
wait_for 20 "the build's progress in the title" building
# Screenshots all through the three builds. Between two builds the title is
# plain for half a second; the builds are over once it has been plain longer.
turns=0 plain=0
while [ "$plain" -lt 6 ] && [ "$turns" -lt 300 ]; do
  if building; then
    plain=0
    keys ctrl+F5
  else
    plain=$((plain + 1))
  fi
  turns=$((turns + 1))
  sleep 0.3
done
[ "$plain" -ge 6 ] || fail "the builds did not end"
saved() { [ "$(grep -c '\.png$' "$E2E_WORK/stdout")" -ge 2 ]; }
wait_for 10 "the screenshots" saved
wait_for 60 "the fractal" fractal_shown built
sleep 1.5
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=

# A Ctrl+F5 just as the last build ends may be taken after it, as a plain shot.
grep '^shot' "$session" >"$E2E_WORK/shot-lines"
grep -Evq '^shot zorvatika-[0-9-]+\.png( build [1-3] pass [0-9]+)?$' "$E2E_WORK/shot-lines" &&
  fail "a shot line does not name its build and pass: $(grep -Ev 'build [1-3] pass' "$E2E_WORK/shot-lines")"
grep -Eq ' build [23] pass ' "$E2E_WORK/shot-lines" ||
  fail "no screenshot fell in a later contour vector's build; the builds need to be longer here"
"$E2E_REPLAY" --out "$replayed" "$session" >"$E2E_WORK/replay.out" 2>&1 || fail "the replay failed: $(cat "$E2E_WORK/replay.out")"
for capture in $(grep '\.png$' "$E2E_WORK/stdout"); do
  name=$(basename "$capture")
  line=$(grep "^shot $name" "$session")
  if [[ $line == *" pass "* ]]; then
    [ "$(tool diff "$capture" "$E2E_WORK/built.png")" -gt 100 ] || fail "$name shows the finished fractal"
  fi
  [ "$(tool diff "$capture" "$replayed/$name")" -eq 0 ] || fail "the replayed $name differs from the window's ($line)"
done
echo "shots inside the builds replayed at their build and pass"
