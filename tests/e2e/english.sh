# The window with --lang en: "Menu" and the English pull-down as the replay
# tool's reference shot has them, B builds, Q asks in English and only Y quits;
# the recording names English in its first line and replays as such.
english="$(cd "$(dirname "${BASH_SOURCE[0]}")/../replay/english" && pwd)"
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
session=$E2E_WORK/session.txt
# Everything but the menu button and the pull-down below it.
OUTSIDE_MENU="0,0,639,39 0,296,639,479 0,40,489,295 591,40,639,295"

start_on_work_screen work --scale 1 --lang en --record "$session"
# The red M of "Menu", a column right of where the M of "Meniu" stands.
[ "$(count work 520 48 527 63 "$LIGHT_RED")" -gt 10 ] || fail "no red M at row 4, column 66"
[ "$(count work 512 48 519 63 "$LIGHT_RED")" -eq 0 ] || fail "a red letter at column 65, where Meniu has it"

draw_koch_element
keys m
pull_down() { shot menu; [ "$(count menu 528 80 535 95 "$LIGHT_BLUE")" -gt 10 ]; }
wait_for 5 "the English pull-down (the light-blue N of New)" pull_down
# shellcheck disable=SC2086
[ "$(tool diff "$E2E_WORK/menu.png" "$english/menu.png" $OUTSIDE_MENU)" -eq 0 ] ||
  fail "the pull-down differs from the English reference shot"

keys b
wait_for 10 "the fractal built with B" fractal_shown built
keys x
sleep 0.3
keys x
wait_for 5 "the work screen again" work_screen_shown back

keys m q
wait_for 5 "the English quit question" quit_question_shown question
[ "$(count question 232 224 239 239 "$YELLOW")" -gt 10 ] || fail "no yellow Y of Yes"
keys t
answered_no() { shot no; [ "$(tool diff "$E2E_WORK/back.png" "$E2E_WORK/no.png" "$CLOCK_AREA")" -eq 0 ]; }
wait_for 5 "the question gone after T" answered_no
program_running || fail "T answered Yes in English"
keys m q
wait_for 5 "the English quit question again" quit_question_shown question
keys y
wait_exit 10
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after Y, expected 0"

head -n 1 "$session" | grep -Eq '^# zorvatika-replay --seed [0-9]+ --clock [0-9:.]+ --lang en$' ||
  fail "the recording's first line does not name English: $(head -n 1 "$session")"
"$E2E_REPLAY" --out "$E2E_WORK" "$session" 2>"$E2E_WORK/replay_err" ||
  fail "the English session did not replay to its end: $(cat "$E2E_WORK/replay_err")"
