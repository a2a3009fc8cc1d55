# The window started with its standard streams closed, or with standard output
# a pipe nobody reads (its reader gone, or there and never reading), and ended
# by SIGTERM or SIGINT: a closed stream is /dev/null (no file opened later
# takes its number), a lost path line is lost quietly, and a signal ends the
# program as closing the window does (the recording complete and replayable),
# with exit status 128 + the signal.
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
start_xvfb
caps=$E2E_WORK/caps
mkdir -p "$caps"

# run_window REDIRECTIONS... -- OPTIONS...: the program in the background with
# job control on (a background job of a plain script ignores SIGINT), waited
# for by its window, as its standard output may say nothing.
run_window() {
  local redirections=()
  while [ "$1" != -- ]; do redirections+=("$1"); shift; done
  shift
  set -m
  eval '"$E2E_PROGRAM" "$@"' "${redirections[@]}" '&'
  PROGRAM_PID=$!
  set +m
  local i
  WINDOW=
  for i in $(seq 200); do
    WINDOW=$(xdotool search --name '^Zorvatika$' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ] && break
    program_running || fail "the program ended at start"
    sleep 0.05
  done
  [ -n "$WINDOW" ] || fail "no window named Zorvatika"
  read_geometry
  park
  wait_for 5 "the work screen" work_screen_shown "work-$RANDOM"
}

captures() { find "$caps" -name 'zorvatika-*.png' | wc -l; }
captured() { [ "$(captures)" -ge "$1" ]; }

# end_by SIGNAL STATUS: the signal ends the program with that exit status.
end_by() {
  kill -s "$1" "$PROGRAM_PID"
  wait_exit 5
  [ "$EXIT_CODE" -eq "$2" ] || fail "SIG$1 gave exit status $EXIT_CODE, expected $2"
}

# ends_cut_off SESSION: the program closed the recording as a session cut off
# (not a quit, and not a kill, which leaves no closing line): a signal that the
# window did not take would end it with the same exit status and a recording
# that still replays.
ends_cut_off() {
  [ "$(tail -n 1 "$1")" = "# The session was cut off here." ] ||
    fail "$(basename "$1") does not end as a session cut off: $(tail -n 3 "$1")"
}

# replays SESSION: the replay tool runs the recorded session without a complaint.
replays() {
  "$E2E_REPLAY" --out "$E2E_WORK/replayed" "$1" >"$E2E_WORK/replay.out" 2>&1 ||
    fail "the replay of $(basename "$1") failed: $(cat "$E2E_WORK/replay.out")"
}

# Standard input and output closed: the X connection would take descriptor 1,
# and the screenshot's path written there would hang the window for good.
run_window "<&-" ">&-" "2>$E2E_WORK/stderr" -- --scale 1 --capture-dir "$caps"
keys ctrl+F5
wait_for 5 "the screenshot" captured 1
keys Escape
wait_for 5 "the quit question after the screenshot" quit_question_shown question
end_by TERM 143
[ ! -s "$E2E_WORK/stderr" ] || fail "stderr with stdout closed: $(cat "$E2E_WORK/stderr")"

# Standard error closed: the recording would take descriptor 2 and get the
# warning about the scale, and no longer replay.
run_window ">$E2E_WORK/stdout" "2>&-" -- --scale 16 --record "$E2E_WORK/no-stderr.txt"
draw_koch_element
keys Escape
wait_for 5 "the quit question" quit_question_shown question
end_by INT 130
ends_cut_off "$E2E_WORK/no-stderr.txt"
! grep -n 'zorvatika:' "$E2E_WORK/no-stderr.txt" || fail "a message went into the recording"
head -n 1 "$E2E_WORK/no-stderr.txt" | grep -q '^# zorvatika-replay --seed' || fail "the recording lost its first line"
echo "dump end.json" >>"$E2E_WORK/no-stderr.txt"
replays "$E2E_WORK/no-stderr.txt"
grep -q '"elementCount":4,' "$E2E_WORK/replayed/end.json" || fail "the replayed element does not have 4 vectors"

# Standard output a pipe whose reader is gone: Ctrl+F5 saves the screenshot,
# the path is lost without a word, and the program and its recording go on.
run_window "> >(exec true)" "2>$E2E_WORK/stderr" -- --scale 1 --capture-dir "$caps" --record "$E2E_WORK/pipe.txt"
before=$(captures)
keys ctrl+F5
wait_for 5 "the screenshot" captured $((before + 1))
sleep 0.3
program_running || fail "the program ended when its path could not be printed"
draw_koch_element
keys ctrl+F5
wait_for 5 "the second screenshot" captured $((before + 2))
[ "$(grep -c '^shot zorvatika-.*\.png$' "$E2E_WORK/pipe.txt")" -eq 2 ] || fail "the recording lacks its shot lines"
[ ! -s "$E2E_WORK/stderr" ] || fail "stderr with a dead pipe: $(cat "$E2E_WORK/stderr")"

# SIGTERM ends it as a closed window does: the recording is flushed and ends
# without expect-exit, and replays.
end_by TERM 143
ends_cut_off "$E2E_WORK/pipe.txt"
replays "$E2E_WORK/pipe.txt"
for shot in $(sed -n 's/^shot //p' "$E2E_WORK/pipe.txt"); do
  [ -f "$E2E_WORK/replayed/$shot" ] || fail "the replay made no $shot"
done

# Standard output a pipe that is full, its reader there but never reading: the
# paths are lost, the screenshots saved, and the window goes on and ends on SIGTERM.
fifo=$E2E_WORK/full-pipe
mkfifo "$fifo"
exec 7<>"$fifo"
python3 -c '
import os
os.set_blocking(7, False)
try:
    while True: os.write(7, b"x" * 4096)
except BlockingIOError:
    pass' || fail "the pipe could not be filled"
run_window ">$fifo" "2>$E2E_WORK/stderr" -- --scale 1 --capture-dir "$caps"
before=$(captures)
for n in 1 2 3; do
  keys ctrl+F5
  wait_for 5 "screenshot $n into a full pipe" captured $((before + n))
done
keys Escape
wait_for 5 "the quit question after the full pipe" quit_question_shown question
end_by TERM 143
exec 7>&-
[ ! -s "$E2E_WORK/stderr" ] || fail "stderr with a full pipe: $(cat "$E2E_WORK/stderr")"

# SIGINT in the middle of a long build ends it too. The build: 32767 passes of
# a two-vector element that never settles, over a contour of three vectors.
run_window ">$E2E_WORK/stdout" "2>$E2E_WORK/stderr" -- --scale 1 --record "$E2E_WORK/long-build.txt"
set_iterations 32767
draw_long_build contour
keys m v
building() { xdotool getwindowname "$WINDOW" | grep -q ' - pass '; }
wait_for 10 "the long build" building
end_by INT 130
ends_cut_off "$E2E_WORK/long-build.txt"
echo "streams and signals checked"
