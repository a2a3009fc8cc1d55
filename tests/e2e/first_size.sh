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

# Under a window manager the frame counts too: at every first size the window
# and its frame lie on the display (the title bar is where the window is
# grabbed), and a filled window is the largest 4:3 that fits with its frame.
# The window's place is the X server's (xwininfo): xdotool reports a framed
# window shifted by its frame.
if command -v openbox >/dev/null 2>&1; then
  wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  extents() { xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; }
  # frame_on DISPLAY: the frame's extents read, and the framed window inside the display.
  frame_on() {
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.* = //')"
    local info
    info=$(xwininfo -id "$WINDOW")
    WIN_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    WIN_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIN_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
    WIN_H=$(sed -n 's/^ *Height: *//p' <<<"$info")
    [ $((WIN_X - left)) -ge 0 ] && [ $((WIN_Y - top)) -ge 0 ] && [ $((WIN_X + WIN_W + right)) -le "${1%x*}" ] &&
      [ $((WIN_Y + WIN_H + bottom)) -le "${1#*x}" ]
  }
  # display, options (- for none), the window expected there
  for case in "1366x768 - fill" "1280x1024 - fill" "1366x768 --whole-scale 640x480" \
              "1280x1024 --whole-scale 640x480" "1366x768 --scale=1 640x480" "1366x768 --scale=2 640x480" \
              "1920x1080 --scale=2 1280x960"; do
    read -r display options expected <<<"$case"
    start_xvfb "$display"
    openbox >"$E2E_WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_for 10 "the window manager" wm_up
    if [ "$options" = - ]; then launch; else launch ${options/=/ }; fi
    wait_for 5 "the frame's extents" extents
    deadline=$((SECONDS + 5))
    until frame_on "$display" || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.1; done
    frame_on "$display" || fail "on $display with $options the framed window at ($WIN_X, $WIN_Y) ${WIN_W}x${WIN_H}" \
                       "(frame left $left, right $right, top $top, bottom $bottom) is off the display"
    [ $((top + bottom)) -gt 0 ] || fail "the window manager gave no frame"
    if [ "$expected" = fill ]; then
      [ "$((WIN_W * 3))" -eq "$((WIN_H * 4))" ] && [ "$WIN_W" -gt 640 ] || fail "framed, the window starts at ${WIN_W}x${WIN_H}"
      [ $((WIN_W + 4 + left + right)) -gt "${display%x*}" ] || [ $((WIN_H + 3 + top + bottom)) -gt "${display#*x}" ] ||
        fail "a framed window of ${WIN_W}x${WIN_H} is not the largest that fits $display"
    else
      [ "${WIN_W}x${WIN_H}" = "$expected" ] || fail "on $display with $options the framed window is ${WIN_W}x${WIN_H}"
    fi
    kill "$PROGRAM_PID"
    wait_exit 5
    kill "$WM_PID"
    wait "$WM_PID" 2>/dev/null
    kill "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  done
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
