# Ctrl+F6 saves the latest build's drawing as zorvatika-YYYYMMDD-HHMMSS.svg in
# --capture-dir and prints its path; before any build it says on stderr that
# there is nothing to save. The program never sees the key. A recorded session
# names the drawing in an svg line, and its replay writes the same file, byte
# for byte. --paper lays every drawing out on that sheet, and Ctrl+Shift+F6
# saves one for one pen; the session's svg lines say so.
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
session=$E2E_WORK/session.txt caps=$E2E_WORK/caps replayed=$E2E_WORK/replayed
mkdir -p "$caps" "$replayed"
printed() { grep '\.svg$' "$E2E_WORK/stdout"; }

start_on_work_screen work --scale 1 --record "$session" --capture-dir "$caps" --paper letter
keys ctrl+F6
nothing() { grep -q "no drawing to save" "$E2E_WORK/stderr"; }
wait_for 5 "the line about nothing to save" nothing
[ "$(wc -l <"$E2E_WORK/stderr")" -eq 1 ] || fail "stderr: $(cat "$E2E_WORK/stderr")"
! printed >/dev/null || fail "a drawing was saved before any build"
[ -z "$(ls "$caps")" ] || fail "files in the capture folder: $(ls "$caps")"

draw_koch_element
keys m v
wait_for 10 "the fractal" fractal_shown fractal
keys ctrl+F6
saved() { printed >/dev/null; }
wait_for 5 "the drawing" saved
drawing=$(printed | head -n 1)
[[ $(basename "$drawing") =~ ^zorvatika-[0-9]{8}-[0-9]{6}\.svg$ ]] || fail "drawing name $(basename "$drawing")"
[ "$(dirname "$drawing")" = "$caps" ] || fail "drawing saved in $(dirname "$drawing"), not in --capture-dir"
[ -f "$drawing" ] || fail "$drawing was printed but not saved"
xmllint --noout "$drawing" || fail "xmllint refuses the drawing"
grep -q 'inkscape:label="1 blue"' "$drawing" || fail "no pen layer in the drawing"
grep -q 'width="279.4mm" height="215.9mm"' "$drawing" || fail "the drawing is not on a Letter sheet"
title() { [ "$(xdotool getwindowname "$WINDOW")" = "Zorvatika - saved $name" ]; }
name=$(basename "$drawing")
wait_for 2 "the title naming the drawing" title
keys ctrl+shift+F6
two() { [ "$(printed | wc -l)" -ge 2 ]; }
wait_for 5 "the drawing for one pen" two
one_pen=$(printed | sed -n 2p)
grep -q 'inkscape:label="1 one pen"' "$one_pen" && grep -q 'width="279.4mm"' "$one_pen" ||
  fail "Ctrl+Shift+F6 did not save a drawing for one pen on Letter"
# A key the program saw would have started the shimmer.
sleep 0.5
shot still
[ "$(tool diff "$E2E_WORK/fractal.png" "$E2E_WORK/still.png")" -eq 0 ] || fail "Ctrl+F6 reached the program"
kill "$PROGRAM_PID"
wait_exit 5

name=$(basename "$drawing")
grep -qx "svg $name paper letter" "$session" || fail "the session has no svg line: $(grep '^svg' "$session")"
grep -qx "svg $(basename "$one_pen") pens one paper letter" "$session" || fail "no svg line for one pen: $(grep '^svg' "$session")"
"$E2E_REPLAY" --out "$replayed" "$session" >"$E2E_WORK/replay.out" 2>&1 || fail "the replay failed: $(cat "$E2E_WORK/replay.out")"
cmp -s "$drawing" "$replayed/$name" || fail "the replay's drawing differs from the window's"
cmp -s "$one_pen" "$replayed/$(basename "$one_pen")" || fail "the replay's drawing for one pen differs from the window's"
echo "Ctrl+F6 saved the drawing, and its replay the same file"
