# Esc asks whether to quit; a No leaves the screen as it was; Esc and "t" play
# the closing animation, which wipes the screen, and the program ends with 0.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb
start_on_work_screen before

keys Escape
wait_for 5 "the quit question" quit_question_shown question
# Red tint over the picture, "Taip   Ne" with yellow hot letters at row 15.
[ "$(count question 161 181 379 249 "$RED")" -gt 1000 ] || fail "the dialog is not tinted red"
[ "$(count question 232 224 239 239 "$YELLOW")" -gt 10 ] || fail "no yellow T of Taip"
[ "$(count question 288 224 295 239 "$YELLOW")" -gt 10 ] || fail "no yellow N of Ne"

keys n
answered_no() { shot no; [ "$(tool diff "$E2E_WORK/before.png" "$E2E_WORK/no.png" "$CLOCK_AREA")" -eq 0 ]; }
wait_for 5 "the screen as it was after No" answered_no
program_running || fail "the program ended after No"

keys Escape
wait_for 5 "the quit question again" quit_question_shown question
keys t
# The squares sweep the element window's frame away from the top.
swept() { shot sweep; [ "$(pixel sweep 10 10)" != "$WHITE" ] && [ "$(pixel sweep 449 10)" != "$WHITE" ]; }
wait_for 5 "the closing animation" swept
program_running || fail "the program ended before the animation could be seen"
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after quitting, expected 0"
