# Ctrl+Break (and Ctrl+C) stops the program: "*Break*" and "Hit any key to
# return to system" in white at the text position, and after a key the program
# ends with exit code 0.
source "$(dirname "$0")/lib.sh" "$@"
start_xvfb

broken() { shot broken; [ "$(count broken 576 432 631 447 "$WHITE")" -gt 60 ]; }

for break_key in ctrl+Pause ctrl+c; do
  start_program
  park
  # Once the clock is shown, the text position is right after it: row 28, column 73.
  wait_for 5 "the clock" clock_shown before
  [ "$(count before 576 432 631 463 "$WHITE")" -eq 0 ] || fail "white text after the clock before $break_key"

  keys "$break_key"
  wait_for 5 "\"*Break*\" after the clock ($break_key)" broken
  # "Hit any key to return to system", 31 characters from column 1 of row 29.
  [ "$(count broken 0 448 247 463 "$WHITE")" -gt 150 ] || fail "no 'Hit any key' line at row 29 ($break_key)"
  # Nothing else on the screen changed: only the text cells and the running clock.
  [ "$(tool diff "$E2E_WORK/before.png" "$E2E_WORK/broken.png" 512,432,639,447 0,448,247,463)" -eq 0 ] ||
    fail "the break changed the screen away from its text"
  sleep 0.3
  program_running || fail "the program ended before a key was pressed ($break_key)"

  keys x
  wait_exit 5
  [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE after $break_key, expected 0"
done
