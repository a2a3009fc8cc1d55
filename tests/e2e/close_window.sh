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

start_program
park
wait_for 5 "the work screen" work_screen_shown work
close_and_expect_end "work screen"

start_program
park
keys Escape
question_shown() { shot question; [ "$(count question 176 192 367 207 "$LIGHT_CYAN")" -gt 60 ]; }
wait_for 5 "the quit question" question_shown
close_and_expect_end "quit question"

start_program
drag 73 253 153 253
drag 153 253 193 193
park
keys m
keys v
fractal_drawn() { shot still; [ "$(pixel still 10 10)" = "$BLACK" ] && [ "$(lit still 0 0 639 479)" -gt 300 ]; }
wait_for 10 "the fractal" fractal_drawn
click 639 479
shimmering() { shot shimmer; [ "$(tool diff "$E2E_WORK/still.png" "$E2E_WORK/shimmer.png")" -gt 100 ]; }
wait_for 5 "the shimmer" shimmering
close_and_expect_end "shimmer"
