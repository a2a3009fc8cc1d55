# Without --scale the window starts at the largest 4:3 size the display's usable
# area takes (sharp bilinear, as in fullscreen), on displays of several shapes,
# and the mouse lands on the screen pixel under it there; under a window
# manager with its frame; --scale N and --whole-scale keep to whole factors.
source "$(dirname "$0")/lib.sh" "$@"

# The middle of screen pixel (X, Y) in a window of WIN_W x WIN_H filled at 4:3.
fill_x() { echo $((WIN_X + (2 * $1 + 1) * WIN_W / 1280)); }
fill_y() { echo $((WIN_Y + (2 * $1 + 1) * WIN_H / 960)); }
fill_move() { xdotool mousemove "$(fill_x "$1")" "$(fill_y "$2")"; sleep 0.05; }
# near SHOT X Y COLOUR: the middle of screen pixel (X, Y) shows COLOUR, give or
# take the blend of its edges.
near() {
  local got want i d
  IFS=, read -r -a got <<<"$(tool pixel "$E2E_WORK/$1.png" $(((2 * $2 + 1) * WIN_W / 1280)) $(((2 * $3 + 1) * WIN_H / 960)))"
  IFS=, read -r -a want <<<"$4"
  for i in 0 1 2; do
    d=$((got[i] - want[i]))
    [ "${d#-}" -le 48 ] || return 1
  done
}
filled() { window_shot "$1"; near "$1" 500 46 "$LIGHT_CYAN" && near "$1" 10 10 "$WHITE" && near "$1" 200 10 "$WHITE"; }

# display, the window expected there without --scale
for case in 1366x768:1024x768 1280x1024:1280x960 1600x900:1200x900 1400x1050:1400x1050 1000x1600:1000x750; do
  display=${case%%:*} expected=${case##*:}
  start_xvfb "$display"
  launch
  [ "${WIN_W}x${WIN_H}" = "$expected" ] || fail "on $display the window starts at ${WIN_W}x${WIN_H}, expected $expected"
  [ "$((WIN_W * 3))" -eq "$((WIN_H * 4))" ] || fail "on $display the window is not 4:3"
  [ "$WIN_X" -ge 0 ] && [ "$WIN_Y" -ge 0 ] && [ $((WIN_X + WIN_W)) -le "${display%x*}" ] &&
    [ $((WIN_Y + WIN_H)) -le "${display#*x}" ] || fail "on $display the window at ($WIN_X, $WIN_Y) is off the display"
  fill_move 639 479
  wait_for 5 "the work screen filling the window on $display" filled "work$display"
  # A vector from (110, 110) to (250, 110): its shaft lands where the screen pixels are.
  fill_move 113 114
  xdotool mousedown 1
  sleep 0.1
  fill_move 183 112
  fill_move 253 111
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
  fill_move 639 479
  arrow() { window_shot "arrow$display"; near "arrow$display" 150 110 "$BLUE" && near "arrow$display" 220 110 "$BLUE"; }
  wait_for 5 "the vector on row 110 on $display" arrow
  kill "$PROGRAM_PID"
  wait_exit 5
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
done

# Under a window manager the frame counts too: the window and its frame fit
# the display, and a 4:3 window one step larger would not.
if command -v openbox >/dev/null 2>&1; then
  start_xvfb 1366x768
  openbox >"$E2E_WORK/openbox.log" 2>&1 &
  WM_PID=$!
  wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 10 "the window manager" wm_up
  launch
  extents() { xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; }
  wait_for 5 "the frame's extents" extents
  IFS=', ' read -r left right top bottom <<<"$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.* = //')"
  [ $((top + bottom)) -gt 0 ] || fail "the window manager gave no frame"
  [ "$((WIN_W * 3))" -eq "$((WIN_H * 4))" ] && [ "$WIN_W" -gt 640 ] || fail "framed, the window starts at ${WIN_W}x${WIN_H}"
  [ $((WIN_X - left)) -ge 0 ] && [ $((WIN_Y - top)) -ge 0 ] && [ $((WIN_X + WIN_W + right)) -le 1366 ] &&
    [ $((WIN_Y + WIN_H + bottom)) -le 768 ] || fail "the framed window at ($WIN_X, $WIN_Y) ${WIN_W}x${WIN_H} is off the display"
  [ $((WIN_W + 4 + left + right)) -gt 1366 ] || [ $((WIN_H + 3 + top + bottom)) -gt 768 ] ||
    fail "a framed window of ${WIN_W}x${WIN_H} is not the largest that fits"
  kill "$PROGRAM_PID"
  wait_exit 5
  kill "$WM_PID"
  wait "$WM_PID" 2>/dev/null
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
else
  echo "# no openbox: the first size under a window manager is not checked"
fi

# Whole factors when asked for: the largest that fits, or the one named.
start_xvfb 1400x1050
launch --whole-scale
[ "${WIN_W}x${WIN_H}" = 1280x960 ] || fail "--whole-scale starts at ${WIN_W}x${WIN_H}"
kill "$PROGRAM_PID"
wait_exit 5
launch --scale 1
[ "${WIN_W}x${WIN_H}" = 640x480 ] || fail "--scale 1 starts at ${WIN_W}x${WIN_H}"
echo "PASS"
