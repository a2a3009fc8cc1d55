# Drawing with the keys: F2 turns on the keyboard pointer, the arrows move it
# over the element window's grid, Space presses and Space again lets go. The
# vector is the one a mouse drag between the same nodes draws, and Shift+Space
# (the right button) is a click that draws nothing.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen before

# The mouse is parked at (639, 479): 80 steps of 8 pixels left, then up (8
# pixels below the window, 20 in it) to the screen's corner; from there the
# grid's nodes 10, 30, ... 110 both ways.
keys F2
xdotool key --delay 15 --repeat 80 Left
xdotool key --delay 15 --repeat 30 Up
xdotool key --delay 15 --repeat 6 Right
xdotool key --delay 15 --repeat 6 Down
keys space
sleep 0.1
xdotool key --delay 30 --repeat 7 Right
sleep 0.1
keys space
sleep 0.2
arrow_drawn() { shot after; [ "$(count after 150 109 220 111 "$BLUE")" -eq 213 ]; }
wait_for 5 "the blue shaft from (110, 110) to (250, 110)" arrow_drawn
# As a drag from (110, 110) to (250, 110) draws it (vector_drag.sh).
[ "$(count after 237 109 247 111 "$LIGHT_CYAN")" -eq 33 ] || fail "no light-cyan end of the shaft"
[ "$(count after 108 108 112 112 "$YELLOW")" -ge 4 ] || fail "no yellow ring at the start"

# Shift+Arrows step one pixel, and the right button's click draws nothing; a
# space with the pointer off is a key again (the work screen ignores it).
xdotool key --delay 15 --repeat 5 shift+Down
keys shift+space
sleep 0.3
keys F2 space
sleep 0.3
shot later
# Away from the pointer (which moved) and the clock, nothing changed.
[ "$(tool diff "$E2E_WORK/after.png" "$E2E_WORK/later.png" 245,100,270,140 460,0,639,479)" -eq 0 ] ||
  fail "the right click or the space changed the element window"
program_running || fail "the program ended"
