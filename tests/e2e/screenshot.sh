# Ctrl+F5 saves the screen as the palette shows it, without the pointer, as
# zorvatika-YYYYMMDD-HHMMSS.png in --capture-dir (a counter on a clash), and
# prints its path on stdout. The program never sees the key. A directory that
# cannot be written gets one line on stderr and the program goes on.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
caps=$E2E_WORK/caps
mkdir -p "$caps"

printed() { grep '\.png$' "$E2E_WORK/stdout"; }
saved() { [ "$(printed | wc -l)" -ge "$1" ]; }
# screenshot N: Ctrl+F5, and the path of the Nth screenshot in LAST.
screenshot() {
  keys ctrl+F5
  wait_for 5 "screenshot $1" saved "$1"
  LAST=$(printed | sed -n "${1}p")
  [ -f "$LAST" ] || fail "screenshot $1: $LAST was printed but not saved"
}

start_on_work_screen work --scale 1 --capture-dir "$caps"
# The work screen with the pointer in the black area right of the element window
# (the idle points stay hidden): the file is what the window shows, clock aside,
# but for the pointer.
move 600 300
sleep 0.3
screenshot 1
shot window
[[ $(basename "$LAST") =~ ^zorvatika-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot name $(basename "$LAST")"
[ "$(dirname "$LAST")" = "$caps" ] || fail "screenshot saved in $(dirname "$LAST"), not in --capture-dir"
[ "$(tool diff "$LAST" "$E2E_WORK/window.png" "$CLOCK_AREA" 598,298,620,325)" -eq 0 ] ||
  fail "the screenshot differs from the window away from the pointer"
[ "$(tool diff "$LAST" "$E2E_WORK/window.png" "$CLOCK_AREA")" -gt 20 ] || fail "the window shows no pointer at (600, 300)"
[ "$(tool lit "$LAST" 598 298 620 325)" -eq 0 ] || fail "the pointer is in the screenshot"
# The title names the file for a few seconds, the screen nothing of it.
title_is() { [ "$(xdotool getwindowname "$WINDOW")" = "$1" ]; }
wait_for 2 "the title naming the screenshot" title_is "Zorvatika - saved $(basename "$LAST")"
wait_for 8 "the plain title again" title_is Zorvatika

# A name that is taken gets a counter: the next few seconds' names are taken already.
now=$(date +%s)
for s in $(seq 0 4); do
  echo taken >"$caps/zorvatika-$(date -d "@$((now + s))" +%Y%m%d-%H%M%S).png"
done
park
screenshot 2
[[ $(basename "$LAST") =~ ^zorvatika-[0-9]{8}-[0-9]{6}-2\.png$ ]] || fail "a taken name gave $(basename "$LAST")"
taken=${LAST%-2.png}.png
[ "$(cat "$taken")" = taken ] || fail "the screenshot overwrote $taken"

# The quit question stays open through Ctrl+F5: any key the program saw would
# answer No. Its screenshot shows the question.
keys Escape
wait_for 5 "the quit question" quit_question_shown question
screenshot 3
sleep 0.3
quit_question_shown question || fail "Ctrl+F5 reached the program and closed the question"
[ "$(tool diff "$LAST" "$E2E_WORK/question.png" "$CLOCK_AREA")" -eq 0 ] || fail "the question's screenshot differs"
keys n
wait_for 5 "the work screen after No" work_screen_shown after_no

# The fractal, with the pointer hidden: the screenshot is the window's picture
# pixel for pixel.
draw_koch_element
keys m v
wait_for 10 "the fractal" fractal_shown fractal
screenshot 4
shot fractal
[ "$(tool diff "$LAST" "$E2E_WORK/fractal.png")" -eq 0 ] || fail "the fractal's screenshot differs from the window"
[ "$(grep -c . "$E2E_WORK/stderr")" -eq 0 ] || fail "stderr: $(cat "$E2E_WORK/stderr")"
kill "$PROGRAM_PID"
wait_exit 5

# A directory that cannot be written: one line on stderr, nothing on stdout, and
# the program goes on.
echo "a file" >"$E2E_WORK/file"
: >"$E2E_WORK/stdout"
start_on_work_screen work2 --scale 1 --capture-dir "$E2E_WORK/file/caps"
keys ctrl+F5
complained() { grep -q "no screenshot" "$E2E_WORK/stderr"; }
wait_for 5 "the complaint about the directory" complained
[ "$(wc -l <"$E2E_WORK/stderr")" -eq 1 ] || fail "more than one line on stderr: $(cat "$E2E_WORK/stderr")"
grep -q "$E2E_WORK/file/caps" "$E2E_WORK/stderr" || fail "the complaint does not name the place: $(cat "$E2E_WORK/stderr")"
! printed >/dev/null || fail "a path was printed for a screenshot that was not saved"
keys Escape
wait_for 5 "the quit question after the failed screenshot" quit_question_shown question2
program_running || fail "the program ended after a failed screenshot"
