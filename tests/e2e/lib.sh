# Shared by the end-to-end tests, sourced as: source lib.sh PROGRAM SHOT_TOOL REPLAY_TOOL
# Each test owns a private X server (Xvfb), runs the real window program in it,
# drives it with xdotool and checks screenshots taken with ImageMagick's import.
# Screen coordinates below are the program's 640 x 480 pixels.
set -uo pipefail

E2E_PROGRAM=$1
E2E_TOOL=$2
E2E_REPLAY=${3:-}
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
  echo "SKIP: Xvfb or xdotool is not installed"
  exit 77
fi
[ -x /usr/bin/import ] || { echo "FAIL: ImageMagick's /usr/bin/import is missing" >&2; exit 1; }

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zorvatika-e2e.XXXXXX")
XVFB_PID=
PROGRAM_PID=
WINDOW=
# Where the program's screen lies in the root window, and how it is scaled.
WIN_X=0 WIN_Y=0 WIN_W=0 WIN_H=0
ORIGIN_X=0 ORIGIN_Y=0 SCALE=1

# The 16 VGA colours as the window shows them.
BLACK=0,0,0 BLUE=0,0,170 GREEN=0,170,0 LIGHT_GREY=170,170,170 DARK_GREY=85,85,85
LIGHT_BLUE=85,85,255 LIGHT_CYAN=85,255,255 LIGHT_RED=255,85,85 RED=170,0,0
YELLOW=255,255,85 WHITE=255,255,255

e2e_cleanup() {
  local status=$?
  if [ -n "$PROGRAM_PID" ]; then kill "$PROGRAM_PID" 2>/dev/null; wait "$PROGRAM_PID" 2>/dev/null; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; fi
  if [ "$status" -eq 0 ]; then
    rm -rf "$E2E_WORK"
  else
    echo "screenshots and logs kept in $E2E_WORK" >&2
  fi
  exit "$status"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start_xvfb [WIDTHxHEIGHT]: a private X server on the first free display from :97.
start_xvfb() {
  local size=${1:-1024x768} n i
  for n in $(seq 97 199); do
    rm -f "$E2E_WORK/display"
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -displayfd 3 3>"$E2E_WORK/display" \
      2>>"$E2E_WORK/xvfb.log" &
    XVFB_PID=$!
    # Xvfb writes its display number once it takes connections; it exits when taken.
    for i in $(seq 200); do
      if [ -s "$E2E_WORK/display" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  done
  fail "no free X display for Xvfb"
}

# start_program [OPTIONS...]: the program with --scale 1, or with the options
# given; waited for until its first frame is shown.
start_program() {
  if [ $# -gt 0 ]; then launch "$@"; else launch --scale 1; fi
}

# launch [OPTIONS...]: the program with exactly these options.
launch() {
  : >"$E2E_WORK/stdout"
  ZORVATIKA_REPORT_FIRST_FRAME=1 "$E2E_PROGRAM" "$@" >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr" &
  PROGRAM_PID=$!
  local i
  for i in $(seq 200); do
    grep -q "first frame" "$E2E_WORK/stdout" && break
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended at start: $(cat "$E2E_WORK/stderr")"
    sleep 0.05
  done
  grep -q "first frame" "$E2E_WORK/stdout" || fail "no first frame within 10 s"
  WINDOW=$(xdotool search --name '^Zorvatika$' | head -n 1)
  [ -n "$WINDOW" ] || fail "no window named Zorvatika"
  read_geometry
}

# read_geometry: the window's place and size; the picture is centred in it at the
# largest whole scale that fits.
read_geometry() {
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
  local sx=$((WIN_W / 640)) sy=$((WIN_H / 480))
  SCALE=$((sx < sy ? sx : sy))
  [ "$SCALE" -ge 1 ] || SCALE=1
  ORIGIN_X=$(((WIN_W - 640 * SCALE) / 2))
  ORIGIN_Y=$(((WIN_H - 480 * SCALE) / 2))
}

# Root-window coordinates of the middle of screen pixel (X, Y).
root_x() { echo $((WIN_X + ORIGIN_X + $1 * SCALE + SCALE / 2)); }
root_y() { echo $((WIN_Y + ORIGIN_Y + $1 * SCALE + SCALE / 2)); }

move() { xdotool mousemove "$(root_x "$1")" "$(root_y "$2")"; sleep 0.05; }
# The pointer in the bottom-right corner, where only its black tip is on the
# screen: it covers nothing, and the idle points stay hidden.
park() { move 639 479; }
click() {
  move "$1" "$2"
  xdotool click "${3:-1}"
  sleep 0.1
}
# drag X1 Y1 X2 Y2: left button down at the start, moved in two steps, up at the end.
drag() {
  move "$1" "$2"
  xdotool mousedown 1
  sleep 0.1
  move $((($1 + $3) / 2)) $((($2 + $4) / 2))
  sleep 0.05
  move "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}
keys() { xdotool key "$@"; }

# shot NAME: the program's 640 x 480 screen into $E2E_WORK/NAME.png (a scaled
# picture is sampled back to one pixel a screen pixel).
shot() {
  local crop="$((640 * SCALE))x$((480 * SCALE))+$((WIN_X + ORIGIN_X))+$((WIN_Y + ORIGIN_Y))"
  if [ "$SCALE" -eq 1 ]; then
    /usr/bin/import -window root -crop "$crop" +repage "$E2E_WORK/$1.png" 2>>"$E2E_WORK/import.log"
  else
    /usr/bin/import -window root -crop "$crop" +repage png:- 2>>"$E2E_WORK/import.log" |
      /usr/bin/convert png:- -sample '640x480!' "$E2E_WORK/$1.png" 2>>"$E2E_WORK/import.log"
  fi || fail "screenshot $1 failed"
}
# window_shot NAME: the whole window as shown, border and scale included.
window_shot() {
  /usr/bin/import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$E2E_WORK/$1.png" \
    2>>"$E2E_WORK/import.log" || fail "screenshot $1 failed"
}

tool() { "$E2E_TOOL" "$@"; }
pixel() { tool pixel "$E2E_WORK/$1.png" "$2" "$3"; }
count() { tool count "$E2E_WORK/$1.png" "$2" "$3" "$4" "$5" "$6"; }
lit() { tool lit "$E2E_WORK/$1.png" "$2" "$3" "$4" "$5"; }

# expect_pixel SHOT X Y COLOUR [WHAT]
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "${5:-pixel} ($2, $3) in $1 is $got, expected $4"
}

# wait_for SECONDS WHAT COMMAND...: repeats COMMAND (which may take shots) until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "timed out waiting for $what"
    sleep 0.05
  done
}

# pixel_is SHOT X Y COLOUR: takes the shot, then compares one pixel.
pixel_is() {
  shot "$1"
  [ "$(pixel "$1" "$2" "$3")" = "$4" ]
}

# The work screen: the "Meniu" box in light cyan, the element window's white frame.
work_screen_shown() {
  shot "$1"
  [ "$(pixel "$1" 500 46)" = "$LIGHT_CYAN" ] && [ "$(pixel "$1" 580 64)" = "$LIGHT_CYAN" ] &&
    [ "$(pixel "$1" 10 10)" = "$WHITE" ] && [ "$(pixel "$1" 200 10)" = "$WHITE" ]
}

# start_on_work_screen SHOT [OPTIONS...]: the program started, the pointer
# parked, and the first work screen taken as SHOT.
start_on_work_screen() {
  local name=$1
  shift
  start_program "$@"
  park
  wait_for 5 "the work screen" work_screen_shown "$name"
}

# The clock: light blue at row 28, columns 65-72; it keeps running, so
# comparisons of whole screens leave it out.
CLOCK_AREA=512,432,575,447
clock_shown() { shot "$1"; [ "$(count "$1" 512 432 575 447 "$LIGHT_BLUE")" -gt 40 ]; }

# "Ar tikrai norite baigti?" at row 13 in light cyan, in the white-framed dialog.
quit_question_shown() {
  shot "$1"
  [ "$(count "$1" 176 192 367 207 "$LIGHT_CYAN")" -gt 60 ] && [ "$(pixel "$1" 160 180)" = "$WHITE" ]
}

# The rules screen's prompt for the iteration count, in light cyan.
rules_prompt_shown() { shot rules; [ "$(count rules 0 384 639 415 "$LIGHT_CYAN")" -gt 100 ]; }

# set_iterations N: N typed as the iteration count on the rules screen, then
# back to the work screen (taken as the shot "back").
set_iterations() {
  keys m y
  wait_for 5 "the rules screen" rules_prompt_shown
  keys t
  sleep 0.3
  xdotool type "$1"
  keys Return
  sleep 0.3
  click 639 479
  wait_for 5 "the work screen after the rules" work_screen_shown back
}

# draw_long_build SHOT: a contour of three vectors and a two-vector element
# whose last vector is as long as the element is wide, so that no slot ever
# settles and a build of many passes takes seconds however fast the machine;
# the work screen after the contour is taken as SHOT.
draw_long_build() {
  keys m d
  sleep 0.5
  drag 102 398 202 398
  drag 202 398 302 398
  drag 302 398 402 398
  click 600 300 3
  wait_for 5 "the work screen after the contour" work_screen_shown "$1"
  drag 73 253 173 253
  drag 73 253 133 173
  park
}

# A Koch-like element of four vectors on grid nodes, left to right:
# (70, 250) (150, 250) (190, 190) (230, 250) (310, 250).
draw_koch_element() {
  drag 73 253 153 253
  drag 153 253 193 193
  drag 193 193 233 253
  drag 233 253 313 253
  park
}

# fractal_shown SHOT: the cleared screen with a figure of more than 800 pixels.
fractal_shown() { shot "$1"; [ "$(pixel "$1" 10 10)" = "$BLACK" ] && [ "$(lit "$1" 0 0 639 479)" -gt 800 ]; }

# differs_from SHOT NEW: a new shot NEW with more than 100 pixels unlike SHOT.
differs_from() { shot "$2"; [ "$(tool diff "$E2E_WORK/$1.png" "$E2E_WORK/$2.png")" -gt 100 ]; }

program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null; }

# wait_exit SECONDS: waits for the program to end; its exit code in EXIT_CODE.
wait_exit() {
  local deadline=$((SECONDS + $1))
  while program_running; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not end within $1 s"
    sleep 0.02
  done
  EXIT_CODE=0
  wait "$PROGRAM_PID" || EXIT_CODE=$?
  PROGRAM_PID=
}
