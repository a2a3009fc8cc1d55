# The first screen in a real window: the "Meniu" button, the framed element
# window, the clock; the window at scale 1 is exactly 640 x 480.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen first

[ "$WIN_W" = 640 ] && [ "$WIN_H" = 480 ] || fail "window is ${WIN_W}x${WIN_H}, expected 640x480"

# The "Meniu" box (500, 46)-(580, 64) all round in light cyan.
for x in 500 520 540 560 580; do
  expect_pixel first "$x" 46 "$LIGHT_CYAN" "top of the Meniu box"
  expect_pixel first "$x" 64 "$LIGHT_CYAN" "bottom of the Meniu box"
done
for y in 50 55 60; do
  expect_pixel first 500 "$y" "$LIGHT_CYAN" "left of the Meniu box"
  expect_pixel first 580 "$y" "$LIGHT_CYAN" "right of the Meniu box"
done
# "M" in light red and "eniu" in white at row 4, column 65.
[ "$(count first 512 48 519 63 "$LIGHT_RED")" -gt 10 ] || fail "no light red M at row 4, column 65"
[ "$(count first 520 48 551 63 "$WHITE")" -gt 30 ] || fail "no white 'eniu' after the M"
# Black inside the box apart from the letters, black around it.
expect_pixel first 505 50 "$BLACK" "inside the Meniu box"
expect_pixel first 540 30 "$BLACK" "above the Meniu box"

# The element window: white top and left frame lines from (10, 10), dark grey
# bottom and right lines, grey cells inside.
for p in "10 10" "200 10" "449 10" "10 200" "10 449"; do
  expect_pixel first $p "$WHITE" "element window frame"
done
expect_pixel first 300 450 "$DARK_GREY" "bottom frame line"
expect_pixel first 450 300 "$DARK_GREY" "right frame line"
expect_pixel first 11 300 "$LIGHT_GREY" "inner frame line"
[ "$(count first 20 20 440 440 "$LIGHT_GREY")" -gt 20000 ] || fail "element window cells are not light grey"
[ "$(count first 20 20 440 440 "$GREEN")" -gt 20000 ] || fail "element window cells have no green outlines"

# The clock in light blue at row 28, columns 65-72 (it shows within a second).
wait_for 5 "the clock" clock_shown clock
