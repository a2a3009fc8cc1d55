# A vector dragged in the element window snaps to the grid and stays as a thick
# blue arrow with a light-cyan head; a click without moving draws nothing.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen before

# Press at (113, 114), release at (253, 111): both snap to the nodes of the
# 20-pixel grid, (110, 110) and (250, 110).
drag 113 114 253 111
park
arrow_drawn() { shot after; [ "$(count after 150 109 220 111 "$BLUE")" -eq 213 ]; }
wait_for 5 "the blue shaft" arrow_drawn

# The shaft is three pixels thick (rows 109-111, counted above) and blue up to
# the last tenth of its length.
expect_pixel after 230 110 "$BLUE" "shaft before the head"
# The head: a light-cyan last tenth of the shaft (236-250) and two barbs whose
# ends lie 7 pixels to each side at x = 236.
[ "$(count after 237 109 247 111 "$LIGHT_CYAN")" -eq 33 ] || fail "no light-cyan end of the shaft"
[ "$(count after 234 101 250 108 "$LIGHT_CYAN")" -gt 15 ] || fail "no light-cyan upper barb"
[ "$(count after 234 112 250 119 "$LIGHT_CYAN")" -gt 15 ] || fail "no light-cyan lower barb"
# Yellow rings in blue ones at both ends.
[ "$(count after 108 108 112 112 "$YELLOW")" -ge 4 ] || fail "no yellow ring at the start"
[ "$(count after 248 108 252 112 "$YELLOW")" -ge 4 ] || fail "no yellow ring at the end"
# Nothing else changed: everything away from the arrow is as before.
[ "$(tool diff "$E2E_WORK/before.png" "$E2E_WORK/after.png" 104,98,256,122 451,65,639,479)" -eq 0 ] ||
  fail "the drag changed the screen away from the arrow"

# A press and release on one node stores no vector and draws nothing.
drag 313 313 316 316
park
sleep 0.3
shot click
[ "$(tool diff "$E2E_WORK/after.png" "$E2E_WORK/click.png" 451,65,639,479)" -eq 0 ] ||
  fail "a click without a drag changed the element window"
