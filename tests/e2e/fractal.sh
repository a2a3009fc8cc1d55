# "m" and "v" build the fractal of a drawn element along the default diagonal
# (80, 440)-(580, 50); the first click makes its colours shimmer while its shape
# stays, the second brings back the work screen in the standard colours.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen work
draw_koch_element
keys m
keys v
wait_for 10 "the fractal" fractal_shown still

# The work screen is gone; the figure runs from one end of the diagonal to the other.
[ "$(count still 450 0 639 100 "$LIGHT_CYAN")" -lt 20 ] || fail "the Meniu button is still there"
[ "$(lit still 78 438 82 442)" -gt 0 ] || fail "nothing at the start of the diagonal (80, 440)"
[ "$(lit still 578 48 582 52)" -gt 0 ] || fail "nothing at the end of the diagonal (580, 50)"
# The element's apex lies a quarter of its width to the left of its middle, so the
# figure's big bump peaks a quarter of the diagonal's length up and left of the
# diagonal's middle, at about (232, 120).
[ "$(lit still 229 117 236 123)" -gt 0 ] || fail "nothing at the apex of the figure's bump"
[ "$(lit still 320 235 340 255)" -eq 0 ] || fail "figure on the diagonal's middle, where the bump is"
# The element is built on the left of each vector: up and left of the diagonal, nothing
# far below it on the right, nothing in the far top-left corner.
[ "$(lit still 350 250 639 479)" -eq 0 ] || fail "figure below the diagonal"
[ "$(lit still 0 0 150 150)" -eq 0 ] || fail "figure in the top-left corner"
sleep 0.5
shot still2
[ "$(tool diff "$E2E_WORK/still.png" "$E2E_WORK/still2.png")" -eq 0 ] || fail "the fractal changes before the first click"

# First click: the palette shimmers, the pixels keep their colour indexes.
click 639 479
wait_for 5 "the shimmer" differs_from still shimmer1
wait_for 5 "the colours to change again" differs_from shimmer1 shimmer2
for s in shimmer1 shimmer2; do
  [ "$(tool shapediff "$E2E_WORK/still.png" "$E2E_WORK/$s.png")" -eq 0 ] || fail "the shimmer changed the figure's shape ($s)"
done

# Second click: back to the work screen, in the standard colours.
click 639 479
wait_for 5 "the work screen after the shimmer" work_screen_shown back
[ "$(count back 512 48 519 63 "$LIGHT_RED")" -gt 10 ] || fail "the M of Meniu is not light red again"
# The element is drawn again as four arrows.
[ "$(count back 80 249 140 251 "$BLUE")" -gt 150 ] || fail "the first element arrow is missing"
[ "$(count back 240 249 290 251 "$BLUE")" -gt 120 ] || fail "the last element arrow is missing"
