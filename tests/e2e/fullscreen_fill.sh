# Fullscreen on a 1366 x 768 display fills its height: the screen at 1024 x 768
# (sharp bilinear), centred on black, the mouse mapped through the fractional
# scale onto the right grid point; with --whole-scale, 640 x 480 in the middle.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb 1366x768

# The middle of screen pixel (X, Y) in the picture of FILL_W x FILL_H at
# (FILL_X, FILL_Y) in the window: 1024 x 768 at (171, 0) in fullscreen.
FILL_X=171 FILL_Y=0 FILL_W=1024 FILL_H=768
fill_x() { echo $((FILL_X + (2 * $1 + 1) * FILL_W / 1280)); }
fill_y() { echo $((FILL_Y + (2 * $1 + 1) * FILL_H / 960)); }
fill_move() { xdotool mousemove $((WIN_X + $(fill_x "$1"))) $((WIN_Y + $(fill_y "$2"))); sleep 0.05; }
fill_drag() {
  fill_move "$1" "$2"
  xdotool mousedown 1
  sleep 0.1
  fill_move $((($1 + $3) / 2)) $((($2 + $4) / 2))
  sleep 0.05
  fill_move "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}
# near SHOT X Y COLOUR: screen pixel (X, Y) of the filled picture shows COLOUR,
# give or take the blend with its neighbours at its edges.
near() {
  local got want
  got=$(tool pixel "$E2E_WORK/$1.png" "$(fill_x "$2")" "$(fill_y "$3")")
  IFS=, read -r -a got <<<"$got"
  IFS=, read -r -a want <<<"$4"
  local i d
  for i in 0 1 2; do
    d=$((got[i] - want[i]))
    [ "${d#-}" -le 48 ] || return 1
  done
}

launch --fullscreen
[ "$WIN_X,$WIN_Y,$WIN_W,$WIN_H" = "0,0,1366,768" ] || fail "fullscreen window at $WIN_X,$WIN_Y ${WIN_W}x${WIN_H}"
fill_move 639 479
filled() {
  window_shot full
  near full 500 46 "$LIGHT_CYAN" && near full 580 64 "$LIGHT_CYAN" && near full 10 10 "$WHITE" &&
    near full 200 10 "$WHITE"
}
wait_for 5 "the work screen filling the display's height" filled
# Black beside the picture, which is 1.6 times as wide as the screen.
[ "$(lit full 0 0 $((FILL_X - 1)) 767)" -eq 0 ] || fail "left of the picture is not black"
[ "$(lit full $((FILL_X + FILL_W)) 0 1365 767)" -eq 0 ] || fail "right of the picture is not black"
[ "$(lit full $FILL_X 0 $((FILL_X + 20)) 767)" -gt 0 ] || fail "the picture does not start at x $FILL_X"
[ "$(lit full $((FILL_X + 800)) 0 $((FILL_X + 1000)) 767)" -gt 0 ] || fail "the Meniu box is not at the right of the picture"

# A drag from near (113, 114) to near (253, 111) snaps to (110, 110)-(250, 110):
# its blue shaft lies on row 110 and not on the grid rows around it.
fill_drag 113 114 253 111
fill_move 639 479
arrow() {
  window_shot arrow
  near arrow 150 110 "$BLUE" && near arrow 185 110 "$BLUE" && near arrow 220 110 "$BLUE"
}
wait_for 5 "the vector on row 110" arrow
for y in 100 120; do
  ! near arrow 185 "$y" "$BLUE" || fail "the vector also shows on row $y"
done

# Whole factors only: 640 x 480 in the middle, each screen pixel one window
# pixel, and the mouse mapped through the border.
kill "$PROGRAM_PID"
wait_exit 5
launch --fullscreen --whole-scale
[ "$WIN_W,$WIN_H" = "1366,768" ] || fail "fullscreen --whole-scale window ${WIN_W}x${WIN_H}"
[ "$SCALE,$ORIGIN_X,$ORIGIN_Y" = "1,363,144" ] || fail "layout $SCALE $ORIGIN_X $ORIGIN_Y"
park
wait_for 5 "the work screen in the middle" work_screen_shown whole
window_shot wholewindow
[ "$(lit wholewindow 0 0 362 767)" -eq 0 ] && [ "$(lit wholewindow 1003 0 1365 767)" -eq 0 ] ||
  fail "--whole-scale: not black beside the picture"
[ "$(lit wholewindow 0 0 1365 143)" -eq 0 ] && [ "$(lit wholewindow 0 624 1365 767)" -eq 0 ] ||
  fail "--whole-scale: not black above and below the picture"
drag 113 114 253 111
park
shot wholearrow
[ "$(count wholearrow 150 109 220 111 "$BLUE")" -eq 213 ] || fail "--whole-scale: the vector is not at (110, 110)-(250, 110)"
# A window resized to 1100 x 700 fills the same way: 932 x 699 at (84, 0).
kill "$PROGRAM_PID"
wait_exit 5
launch
[ "$WIN_W,$WIN_H" = "1024,768" ] || fail "the window starts at ${WIN_W}x${WIN_H}, not the largest 4:3 that fits"
xdotool windowmove "$WINDOW" 0 0
xdotool windowsize "$WINDOW" 1100 700
sleep 0.3
read_geometry
[ "$WIN_W,$WIN_H" = "1100,700" ] || fail "the window did not take 1100x700"
FILL_X=84 FILL_Y=0 FILL_W=932 FILL_H=699
fill_move 639 479
resized() {
  window_shot resized
  near resized 500 46 "$LIGHT_CYAN" && near resized 10 10 "$WHITE" && near resized 200 10 "$WHITE"
}
wait_for 5 "the work screen filling the resized window" resized
[ "$(lit resized 0 0 83 699)" -eq 0 ] && [ "$(lit resized 1016 0 1099 699)" -eq 0 ] || fail "resized: not black beside the picture"
fill_drag 113 314 253 311
fill_move 639 479
resized_arrow() { window_shot resizedarrow; near resizedarrow 150 310 "$BLUE" && near resizedarrow 220 310 "$BLUE"; }
wait_for 5 "the vector on row 310 in the resized window" resized_arrow
echo "PASS"
