# "m" and "a" open the about box over the work screen; a click closes it and
# the screen is exactly as it was (the clock apart, which keeps running).
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen before

keys m
keys a
# The box is complete once the logo, a yellow face around (310, 222), is drawn.
about_open() { shot open; [ "$(count open 295 205 325 235 "$YELLOW")" -gt 30 ]; }
wait_for 5 "the about box with its logo" about_open
for p in "216 130" "300 130" "216 200"; do expect_pixel open $p "$WHITE" "about box frame"; done
[ "$(count open 224 144 295 159 "$LIGHT_BLUE")" -gt 40 ] || fail "no light-blue title at row 10, column 29"
[ "$(count open 232 160 391 207 "$LIGHT_RED")" -gt 40 ] || fail "no light-red credit at rows 11-13"
[ "$(count open 232 240 359 255 "$LIGHT_GREY")" -gt 40 ] || fail "no light-grey version line at row 16"
expect_pixel open 403 200 "$BLACK" "the shadow on the right"
expect_pixel open 300 264 "$BLACK" "the shadow below"
# Beside the shadow's ends the picture beneath stays.
for p in "217 264" "404 135"; do
  [ "$(pixel open $p)" = "$(pixel before $p)" ] || fail "the corner at ($p) beside the shadow changed"
done

click 639 479
closed() { shot after; [ "$(tool diff "$E2E_WORK/before.png" "$E2E_WORK/after.png" "$CLOCK_AREA")" -eq 0 ]; }
wait_for 5 "the screen as it was before the about box" closed

# The sparkles take about a second and read neither the mouse nor the keys: a
# click meanwhile is lost, while a key waits and closes the box once the logo
# is drawn.
box_framed() { shot framing; [ "$(pixel framing 216 130)" = "$WHITE" ] && [ "$(pixel framing 300 130)" = "$WHITE" ]; }
keys m
keys a
wait_for 5 "the about box frame" box_framed
[ "$(count framing 295 205 325 235 "$YELLOW")" -le 30 ] || fail "the logo came before the click could be made"
click 639 479
wait_for 5 "the logo" about_open
sleep 0.5
about_open || fail "a click made during the sparkles closed the about box"
keys x
wait_for 5 "the screen as it was after a key" closed

keys m
keys a
wait_for 5 "the about box frame" box_framed
keys x
wait_for 5 "the box closed by the key typed during the sparkles" closed
