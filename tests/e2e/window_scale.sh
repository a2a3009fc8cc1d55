# Whole-number scaling with crisp pixels (--whole-scale): by default the largest
# factor that fits the display; a resized window keeps whole-factor pixels,
# centred on black, and the mouse maps back through the scale and the border.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb 1400x1050
launch --whole-scale
park
[ "$WIN_W" = 1280 ] && [ "$WIN_H" = 960 ] || fail "default window ${WIN_W}x${WIN_H} on 1400x1050, expected 1280x960"
[ "$SCALE" = 2 ] || fail "scale $SCALE"

# check_layout NAME: the window shot NAME shows the picture at $SCALE, centred,
# each screen pixel a uniform block, black around it.
check_layout() {
  local name=$1 s=$SCALE ox=$ORIGIN_X oy=$ORIGIN_Y w=$((640 * SCALE)) h=$((480 * SCALE))
  window_shot "$name"
  local f="$E2E_WORK/$name.png"
  [ "$(tool pixel "$f" $((ox + 500 * s)) $((oy + 46 * s)))" = "$LIGHT_CYAN" ] || fail "$name: no Meniu box corner"
  [ "$(tool pixel "$f" $((ox + 501 * s - 1)) $((oy + 47 * s - 1)))" = "$LIGHT_CYAN" ] || fail "$name: Meniu corner not $s wide"
  [ "$(tool pixel "$f" $((ox + 10 * s)) $((oy + 10 * s)))" = "$WHITE" ] || fail "$name: no frame corner"
  [ "$(tool blocky "$f" "$s" "$ox" "$oy" $((ox + w - 1)) $((oy + h - 1)))" -eq 0 ] ||
    fail "$name: screen pixels are not uniform $s x $s blocks"
  if [ "$ox" -gt 0 ]; then
    [ "$(tool lit "$f" 0 0 $((ox - 1)) $((WIN_H - 1)))" -eq 0 ] || fail "$name: left border not black"
    [ "$(tool lit "$f" $((ox + w)) 0 $((WIN_W - 1)) $((WIN_H - 1)))" -eq 0 ] || fail "$name: right border not black"
  fi
  if [ "$oy" -gt 0 ]; then
    [ "$(tool lit "$f" 0 0 $((WIN_W - 1)) $((oy - 1)))" -eq 0 ] || fail "$name: top border not black"
    [ "$(tool lit "$f" 0 $((oy + h)) $((WIN_W - 1)) $((WIN_H - 1)))" -eq 0 ] || fail "$name: bottom border not black"
  fi
}
# arrow_at NAME Y: the blue shaft of a vector from (110, Y) to (250, Y), three rows thick.
arrow_at() {
  local f="$E2E_WORK/$1.png" s=$SCALE
  [ "$(tool count "$f" $((ORIGIN_X + 150 * s)) $((ORIGIN_Y + ($2 - 1) * s)) $((ORIGIN_X + 221 * s - 1)) \
    $((ORIGIN_Y + ($2 + 2) * s - 1)) "$BLUE")" -eq $((213 * s * s)) ]
}
resize() {
  xdotool windowsize "$WINDOW" "$1" "$2"
  sleep 0.3
  read_geometry
  [ "$WIN_W" = "$1" ] && [ "$WIN_H" = "$2" ] || fail "window did not take the size $1x$2"
  park
}

wait_for 5 "the work screen at scale 2" work_screen_shown work
check_layout scale2
drag 113 114 253 111
park
window_shot arrow2
arrow_at arrow2 110 || fail "the vector dragged at scale 2 is not at (110, 110)-(250, 110)"

# Smaller than twice the picture: scale 1, centred on black.
xdotool windowmove "$WINDOW" 0 0
resize 1100 900
[ "$SCALE" = 1 ] && [ "$ORIGIN_X" = 230 ] && [ "$ORIGIN_Y" = 210 ] || fail "layout $SCALE $ORIGIN_X $ORIGIN_Y"
wait_for 5 "the picture centred in 1100x900" work_screen_shown centred1
check_layout scale1
drag 113 314 253 311
park
window_shot arrow1
arrow_at arrow1 110 || fail "the first vector lost its place at scale 1"
arrow_at arrow1 310 || fail "the vector dragged in the bordered window is not at (110, 310)-(250, 310)"

# Smaller than the picture: its middle stays in the middle, the program runs on.
resize 500 400
window_shot small
[ "$(tool pixel "$E2E_WORK/small.png" 430 6)" = "$LIGHT_CYAN" ] || fail "the cut picture is not centred"
program_running || fail "the program ended in a window smaller than the picture"

# Back to room for three: scale 2 again, now with a border all round.
resize 1400 1050
[ "$SCALE" = 2 ] && [ "$ORIGIN_X" = 60 ] && [ "$ORIGIN_Y" = 45 ] || fail "layout $SCALE $ORIGIN_X $ORIGIN_Y"
wait_for 5 "the picture at scale 2 in 1400x1050" work_screen_shown big
check_layout scale2big
arrow_at scale2big 110 && arrow_at scale2big 310 || fail "the vectors are not kept at scale 2"

# --scale chooses the factor.
kill "$PROGRAM_PID"
wait_exit 5
start_program --scale 1 --whole-scale
[ "$WIN_W" = 640 ] && [ "$WIN_H" = 480 ] || fail "--scale 1 gave ${WIN_W}x${WIN_H}"

# Alt+Enter belongs to the window: it switches to fullscreen and back and never
# reaches the program as a key, so the quit question stays open. (With no window
# manager the window host itself moves the window over the display and back.)
# Enter and a cursor key are keys and answer No.
park
wait_for 5 "the work screen" work_screen_shown plain
for answer in Return Up; do
  keys Escape
  wait_for 5 "the quit question" quit_question_shown question
  keys alt+Return
  sleep 0.3
  read_geometry
  [ "$WIN_W,$WIN_H,$SCALE" = "1400,1050,2" ] || fail "Alt+Enter gave ${WIN_W}x${WIN_H} at scale $SCALE"
  park
  wait_for 5 "the quit question in fullscreen after Alt+Enter" quit_question_shown question
  keys alt+Return
  sleep 0.3
  read_geometry
  [ "$WIN_W,$WIN_H" = "640,480" ] || fail "Alt+Enter again gave ${WIN_W}x${WIN_H}"
  park
  wait_for 5 "the quit question after Alt+Enter twice" quit_question_shown question
  keys "$answer"
  answered() { shot answered; [ "$(tool diff "$E2E_WORK/plain.png" "$E2E_WORK/answered.png" "$CLOCK_AREA")" -eq 0 ]; }
  wait_for 5 "the question closed by $answer" answered
done
program_running || fail "the program ended on a No"

# Started in fullscreen: the same picture, and Alt+Enter leaves fullscreen.
kill "$PROGRAM_PID"
wait_exit 5
start_program --fullscreen --scale 1 --whole-scale
[ "$WIN_W,$WIN_H,$SCALE" = "1400,1050,2" ] || fail "--fullscreen gave ${WIN_W}x${WIN_H} at scale $SCALE"
park
wait_for 5 "the work screen in fullscreen" work_screen_shown full
keys alt+Return
sleep 0.3
read_geometry
[ "$WIN_W,$WIN_H" = "640,480" ] || fail "leaving fullscreen gave ${WIN_W}x${WIN_H}"
park
wait_for 5 "the work screen after leaving fullscreen" work_screen_shown windowed
