# Closing the window (WM_DELETE_WINDOW, as a window manager sends it) ends the
# program at once with exit code 0: on the work screen, in a dialog, and while
# the palette shimmers.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb

close_and_expect_end() {
  tool close "$WINDOW" || fail "could not send WM_DELETE_WINDOW"
  wait_exit 3
  [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after closing the window ($1), expected 0"
  [ ! -s "$E2E_WORK/stderr" ] || fail "messages on closing ($1): $(cat "$E2E_WORK/stderr")"
}

start_on_work_screen work
close_and_expect_end "work screen"

start_on_work_screen work
keys Escape
wait_for 5 "the quit question" quit_question_shown question
close_and_expect_end "quit question"

start_on_work_screen work
draw_koch_element
keys m
keys v
wait_for 10 "the fractal" fractal_shown still
click 639 479
wait_for 5 "the shimmer" differs_from still shimmer
close_and_expect_end "shimmer"
