# F3 shows the figure's measures in a window of their own and prints them on
# stdout; the program never sees the key and its screen stays as it was.
# Closing the measures' window leaves the program running.
source "$(dirname "$0")/lib.sh" "$@"
# Room for the measures' window beside the program's.
start_xvfb 1920x1080

start_program --scale 1 --open koch
park
wait_for 20 "the Koch curve" fractal_shown before
printed() { [ "$(grep -c '^Matavimai$' "$E2E_WORK/stdout")" -ge "$1" ]; }
keys F3
wait_for 5 "the measures on stdout" printed 1
grep -q '^Panasumo dimensija D: 1.246 (1.2457996683, suma r^D = 1)$' "$E2E_WORK/stdout" ||
  fail "no dimension printed: $(cat "$E2E_WORK/stdout")"
grep -q '^Nupiesta vektoriu: 1024$' "$E2E_WORK/stdout" || fail "no count of the lines drawn"
grep -q '^  iteracija 5: 1024$' "$E2E_WORK/stdout" || fail "no table of vectors per pass"

box_window() { xdotool search --name '^Zorvatika - Matavimai$' | head -n 1; }
box_shown() { [ -n "$(box_window)" ]; }
box_gone() { [ -z "$(box_window)" ]; }
wait_for 5 "the measures' window" box_shown
box=$(box_window)
import -window "$box" "$E2E_WORK/box.png" 2>>"$E2E_WORK/import.log" || fail "no picture of the measures' window"
size=$(identify -format '%w %h' "$E2E_WORK/box.png")
width=${size% *} height=${size#* }
[ "$(tool lit "$E2E_WORK/box.png" 0 0 $((width - 1)) $((height - 1)))" -gt 500 ] || fail "the measures' window is empty"
[ "$(tool count "$E2E_WORK/box.png" 0 0 $((width - 1)) 40 "$YELLOW")" -gt 20 ] || fail "no title in yellow"

# A key the program saw would have started the shimmer.
sleep 0.5
shot after
[ "$(tool diff "$E2E_WORK/before.png" "$E2E_WORK/after.png")" -eq 0 ] || fail "F3 changed the program's screen"

tool close "$box" || fail "could not close the measures' window"
wait_for 5 "the measures' window closed" box_gone
sleep 0.3
program_running || fail "closing the measures' window ended the program"
# Shown again on the next F3 (the program's window given the focus back, as a
# window manager would).
xdotool windowfocus "$WINDOW"
keys F3
wait_for 5 "the measures printed again" printed 2
wait_for 5 "the measures' window again" box_shown
kill "$PROGRAM_PID"
wait_exit 5
