# Opening in the window: --open FILE and a file dropped on the window start the
# program afresh and play the file at once, to the same screen as the replay
# tool's open; a file that is neither a session nor a drawing is refused with
# one line on stderr, and the session on the screen goes on.
# xdotool cannot drop a file, so the drop comes from the window's test key
# (Ctrl+F12 with ZORVATIKA_TEST_DROP set), which puts the toolkit's own drop
# event in its queue: from there it takes the road a real drop takes.
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
docs=$(cd "$(dirname "$0")/../../docs" && pwd)
start_xvfb

# The drawing of the README's picture, and what the replay tool's open makes of it.
(cat "$docs/picture.txt"; echo "svg picture.svg") >"$E2E_WORK/make.txt"
"$E2E_REPLAY" --seed 1 --out "$E2E_WORK" "$E2E_WORK/make.txt" 2>"$E2E_WORK/replay.err" ||
  fail "the replay tool made no drawing: $(cat "$E2E_WORK/replay.err")"
printf 'wait 0.3\ndrag 73 73 153 153\nopen picture.svg\nwait 1\nshot opened.png\n' >"$E2E_WORK/open.txt"
"$E2E_REPLAY" --out "$E2E_WORK" "$E2E_WORK/open.txt" 2>"$E2E_WORK/replay.err" ||
  fail "the replay tool did not open the drawing: $(cat "$E2E_WORK/replay.err")"
printf 'not a script\n' >"$E2E_WORK/junk.txt"
mkfifo "$E2E_WORK/fifo"

# same_as_replay SHOT: the window's screen is the replay's after its open.
same_as_replay() { shot "$1"; [ "$(tool diff "$E2E_WORK/$1.png" "$E2E_WORK/opened.png")" -eq 0 ]; }

# --open: the figure built at once, as the replay tool builds it.
start_program --scale 1 --open "$E2E_WORK/picture.svg" --record "$E2E_WORK/opened.txt"
park
wait_for 20 "the opened figure" same_as_replay open_option
grep -q "opened $E2E_WORK/picture.svg (a drawing)" "$E2E_WORK/stderr" ||
  fail "stderr does not say what was opened: $(cat "$E2E_WORK/stderr")"
# Then it is the person's: the menu opens over the figure.
keys m
wait_for 5 "the menu over the opened figure" differs_from open_option menu
kill "$PROGRAM_PID"
wait_exit 5
# The recording of an opened session holds the playback too: replayed up to
# the menu's key (the last line of input), the same figure.
mkdir -p "$E2E_WORK/again"
last_key=$(grep -n '^type m$' "$E2E_WORK/opened.txt" | tail -n 1 | cut -d: -f1)
(head -n $((last_key - 1)) "$E2E_WORK/opened.txt"; echo "shot again.png") >"$E2E_WORK/again.txt"
"$E2E_REPLAY" --out "$E2E_WORK/again" "$E2E_WORK/again.txt" 2>"$E2E_WORK/replay.err" ||
  fail "the opened session's recording: $(cat "$E2E_WORK/replay.err")"
[ "$(tool diff "$E2E_WORK/again/again.png" "$E2E_WORK/opened.png")" -eq 0 ] ||
  fail "the opened session's recording does not build the opened figure"

# --open NAME: an example, from the examples beside the program.
start_program --scale 1 --open koch
park
wait_for 20 "the Koch example" fractal_shown koch
grep -q "opened .*/share/zorvatika/examples/koch.svg (a drawing)" "$E2E_WORK/stderr" ||
  fail "--open koch: $(cat "$E2E_WORK/stderr")"
kill "$PROGRAM_PID"
wait_exit 5

# A drop of junk: one line on stderr; the element drawn so far stays.
export ZORVATIKA_TEST_DROP=$E2E_WORK/junk.txt
start_on_work_screen work --scale 1
drag 73 73 153 153
park
shot drawn
keys ctrl+F12
wait_for 5 "the refusal" grep -q "cannot open $E2E_WORK/junk.txt: neither a session script nor a drawing" \
  "$E2E_WORK/stderr"
[ "$(grep -c . "$E2E_WORK/stderr")" -eq 1 ] || fail "more than one line for a refused drop: $(cat "$E2E_WORK/stderr")"
shot after_junk
[ "$(tool diff "$E2E_WORK/drawn.png" "$E2E_WORK/after_junk.png" "$CLOCK_AREA")" -lt 40 ] ||
  fail "a refused drop changed the screen"
program_running || fail "a refused drop ended the program"
kill "$PROGRAM_PID"
wait_exit 5

# A drop of a FIFO: refused by its kind at once, the window going on (a read
# would wait for a writer for ever, the window frozen, deaf to SIGTERM).
export ZORVATIKA_TEST_DROP=$E2E_WORK/fifo
start_on_work_screen fifo --scale 1
keys ctrl+F12
wait_for 5 "the FIFO's refusal" grep -q "cannot open $E2E_WORK/fifo: a pipe (FIFO), not a file" "$E2E_WORK/stderr"
keys m
wait_for 5 "the menu after the FIFO's refusal" differs_from fifo fifo_menu
kill "$PROGRAM_PID"
wait_exit 5

# A drop of the drawing after a vector of one's own: a fresh start, so the
# screen is the replay's, which opened it after a vector too.
export ZORVATIKA_TEST_DROP=$E2E_WORK/picture.svg
start_on_work_screen work2 --scale 1
drag 73 73 153 153
park
keys ctrl+F12
wait_for 20 "the dropped figure" same_as_replay dropped
grep -q "opened $E2E_WORK/picture.svg (a drawing)" "$E2E_WORK/stderr" ||
  fail "stderr does not say what was dropped: $(cat "$E2E_WORK/stderr")"
program_running || fail "the program ended after the drop"
kill "$PROGRAM_PID"
wait_exit 5

# A session that ended by Esc and Yes: played up to its quit question, which
# stays on the screen, said in one line; the program goes on.
unset ZORVATIKA_TEST_DROP
printf '# zorvatika-replay --seed 2 --clock 12:00:00.00\nwait 0.5\ndrag 73 73 153 153\nmove 639 479\nwait 0.3\nkey esc\nwait 0.5\ntype t\nwait 3\nexpect-exit\n' \
  >"$E2E_WORK/quit.txt"
start_program --scale 1 --open "$E2E_WORK/quit.txt"
park
wait_for 10 "the quit question" quit_question_shown quit_question
wait_for 5 "the line" grep -q "^zorvatika: played up to where the session quit; the program stays there$" "$E2E_WORK/stderr"
sleep 1
program_running || fail "the opened session's quit ended the program"
quit_question_shown quit_still || fail "the quit question went away"
keys t
wait_exit 10
echo "--open and a drop open a drawing as the replay tool does; junk is refused; a session that quit stays at its question"
