#!/usr/bin/env bash
# Measures the window program in a private X server (Xvfb): the time from start
# to the first frame, the CPU an idle program takes on the work screen, the
# length of the closing animation, and the time from Ctrl+Break during a long
# build to "*Break*" on the screen. A measurement, not a test: it prints figures.
#
# Usage: bash bench/window.sh [BUILD_DIR]   (default build/release, built beforehand)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
program=$build/app/zorvatika
tool=$build/tests/e2e/zorvatika-shot-tool
[ -x "$program" ] && [ -x "$tool" ] || { echo "build first: $program and $tool are missing" >&2; exit 1; }
source "$root/tests/e2e/lib.sh" "$program" "$tool"

ticks_per_second=$(getconf CLK_TCK)
now_ns() { date +%s%N; }
ms_since() { echo $((($(now_ns) - $1) / 1000000)); }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

start_xvfb
echo "Zorvatika window figures under Xvfb, $(nproc) cores, $(uname -r)"

# 1. Start to first frame: the program says so on stdout the moment it has presented.
fifo=$E2E_WORK/first-frame
firsts=()
for run in 1 2 3 4 5; do
  rm -f "$fifo"
  mkfifo "$fifo"
  t0=$(now_ns)
  ZORVATIKA_REPORT_FIRST_FRAME=1 "$program" --scale 1 >"$fifo" 2>>"$E2E_WORK/stderr" &
  PROGRAM_PID=$!
  read -r _ <"$fifo"
  firsts+=("$(ms_since "$t0")")
  kill "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=
done
echo "start to first frame: median $(printf '%s\n' "${firsts[@]}" | median) ms (runs: ${firsts[*]} ms; target < 300 ms)"

# 2. Idle CPU on the work screen over ten seconds, the pointer over the element
# window (the idle points move and are shown) and away from it.
start_on_work_screen idle
xvfb_ticks() { cpu_ticks "$XVFB_PID"; }
for where in "over the element window:230 230" "off the element window:639 479"; do
  move ${where#*:}
  sleep 1
  p0=$(cpu_ticks "$PROGRAM_PID") x0=$(xvfb_ticks) t0=$(now_ns)
  sleep 10
  p1=$(cpu_ticks "$PROGRAM_PID") x1=$(xvfb_ticks) elapsed=$(ms_since "$t0")
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v hz="$ticks_per_second" -v ms="$elapsed" -v where="${where%%:*}" \
    'BEGIN {printf "idle CPU, pointer %s: %.1f%% of one core (Xvfb %.1f%%; target <= 3%%)\n", where, 100 * p / hz / (ms / 1000), 100 * x / hz / (ms / 1000)}'
done

# 3. The closing animation: from "t" in the quit question to the end of the process.
closings=()
for run in 1 2 3; do
  [ -n "$PROGRAM_PID" ] || start_on_work_screen work
  park
  keys Escape
  wait_for 5 "the quit question" quit_question_shown question
  t0=$(now_ns)
  keys t
  wait_exit 10
  closings+=("$(ms_since "$t0")")
  [ "$EXIT_CODE" -eq 0 ] || echo "closing animation: exit code $EXIT_CODE"
done
echo "closing animation, \"t\" to the end of the process: median $(printf '%s\n' "${closings[@]}" | median) ms (runs: ${closings[*]} ms; target 2000-3000 ms)"

# 4. Ctrl+Break during a long build: 2000 iterations of a 50-vector element.
prepare_long_build() {
  start_program
  park
  keys m
  keys y
  prompt_offered() { shot rules; [ "$(count rules 0 384 639 415 "$LIGHT_CYAN")" -gt 100 ]; }
  wait_for 5 "the rules screen" prompt_offered
  keys t
  sleep 0.3
  xdotool type 2000
  keys Return
  sleep 0.3
  click 639 479
  wait_for 5 "the work screen after the rules" work_screen_shown work
  # 50 vectors one grid step long, five rows of ten.
  local i j x y
  for j in 0 1 2 3 4; do
    for i in 0 1 2 3 4 5 6 7 8 9; do
      x=$((23 + 40 * i)) y=$((43 + 80 * j))
      xdotool mousemove "$(root_x "$x")" "$(root_y "$y")" mousedown 1 \
        mousemove "$(root_x $((x + 20)))" "$(root_y "$y")" mouseup 1
    done
  done
  park
  sleep 0.5
  keys m
  sleep 0.2
}

# How long the build runs: the span in which the program keeps a core busy.
prepare_long_build
c0=$(cpu_ticks "$PROGRAM_PID") t0=$(now_ns)
keys v
busy_until=$t0
while [ $((($(now_ns) - t0) / 1000000)) -lt 5000 ]; do
  sleep 0.05
  c1=$(cpu_ticks "$PROGRAM_PID")
  if [ $((c1 - c0)) -ge $((ticks_per_second / 40)) ]; then busy_until=$(now_ns); fi
  c0=$c1
done
build_ms=$(((busy_until - t0) / 1000000))
echo "long build (E = 50, 2000 iterations): busy for about $build_ms ms after \"v\""
kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=

# The break itself, sent a quarter of the way into the build. The cleared screen
# gets "*Break*" in its first text row and "Hit any key to return to system"
# (about 210 white pixels) in its second, both in the same step.
breaks=()
for run in 1 2 3; do
  prepare_long_build
  "$tool" watch "$(root_x 0)" "$(root_y 16)" "$(root_x 247)" "$(root_y 31)" "$WHITE" 150 5000 >"$E2E_WORK/watch" &
  watcher=$!
  until grep -q ready "$E2E_WORK/watch" 2>/dev/null; do sleep 0.01; done
  keys v
  sleep "$(awk -v ms="$build_ms" 'BEGIN {printf "%.3f", ms / 4000}')"
  t0=$(now_ns)
  keys ctrl+Pause
  if wait "$watcher"; then
    seen=$(awk '/seen/ {print $2}' "$E2E_WORK/watch")
    breaks+=("$(((seen - t0) / 1000000))")
  else
    breaks+=("none")
  fi
  keys x
  wait_exit 5
  [ "$EXIT_CODE" -eq 0 ] || echo "after the break and a key: exit code $EXIT_CODE"
done
echo "Ctrl+Break during the build to \"*Break*\" on the screen: runs ${breaks[*]} ms (target within 200 ms)"

# 5. Fullscreen on a 1366 x 768 display, where the screen fills 1024 x 768
# (sharp bilinear), beside --whole-scale (640 x 480 in the middle): idle CPU
# with the pointer over the element window, and during the shimmer of a
# built fractal, where every frame is new.
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
start_xvfb 1366x768
for options in "--fullscreen" "--fullscreen --whole-scale"; do
  launch $options
  if [ "$options" = "--fullscreen" ]; then
    at_x() { echo $((171 + (2 * $1 + 1) * 1024 / 1280)); }
    at_y() { echo $(((2 * $1 + 1) * 768 / 960)); }
  else
    at_x() { echo $((363 + $1)); }
    at_y() { echo $((144 + $1)); }
  fi
  measure_cpu() {
    sleep 1
    local p0 t0 p1 elapsed
    p0=$(cpu_ticks "$PROGRAM_PID") t0=$(now_ns)
    sleep 10
    p1=$(cpu_ticks "$PROGRAM_PID") elapsed=$(ms_since "$t0")
    awk -v p=$((p1 - p0)) -v hz="$ticks_per_second" -v ms="$elapsed" -v what="$1" \
      'BEGIN {printf "%s: %.1f%% of one core\n", what, 100 * p / hz / (ms / 1000)}'
  }
  sleep 0.5
  xdotool mousemove "$(at_x 230)" "$(at_y 230)"
  measure_cpu "fullscreen 1366 x 768 ($options), idle, pointer over the element window"
  for d in "73 253 153 253" "153 253 193 193" "193 193 233 253" "233 253 313 253"; do
    set -- $d
    xdotool mousemove "$(at_x "$1")" "$(at_y "$2")" mousedown 1 mousemove "$(at_x "$3")" "$(at_y "$4")" mouseup 1
    sleep 0.2
  done
  xdotool mousemove "$(at_x 639)" "$(at_y 479)"
  keys m
  sleep 0.3
  keys v
  sleep 1
  keys x
  measure_cpu "fullscreen 1366 x 768 ($options), the shimmer"
  kill "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null
  PROGRAM_PID=
done
