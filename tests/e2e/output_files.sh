# The files the window and the replay tool write: never through a link planted
# where they go, never half written. Ctrl+F5 takes the next free name when a
# link (dangling or not) has the one it wants; a full disk costs the
# screenshot, with one line on stderr and no part of a file left; --record
# refuses a link; the replay tool's shots and dumps replace a link rather than
# write through it, and on a full disk end with exit code 2 and one line.
source "$(dirname "$0")/lib.sh" "$@"
[ -x "$E2E_REPLAY" ] || fail "no replay tool given"
caps=$E2E_WORK/caps full=$E2E_WORK/full
mkdir -p "$caps" "$full"

# A small file system to fill up; where one cannot be mounted, a limit on the
# size of files makes writes fail the same way (EFBIG instead of ENOSPC).
# The window's part needs the mount.
MOUNTED=0
if mount -t tmpfs -o size=256k tmpfs "$full" 2>/dev/null; then
  MOUNTED=1
  trap 'status=$?; umount "$full"; (exit $status); e2e_cleanup' EXIT
  fill_up() { dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null; [ -s "$full/filler" ]; }
  limited() { "$@"; }
  FULL_REASON="No space left on device"
else
  fill_up() { :; }
  limited() { (ulimit -f 1; trap '' XFSZ; exec "$@"); }
  FULL_REASON="File too large"
fi
start_xvfb

printed() { grep '\.png$' "$E2E_WORK/stdout"; }
saved() { [ "$(printed | wc -l)" -ge "$1" ]; }
# The capture names of the next few seconds.
upcoming() {
  local now s
  now=$(date +%s)
  for s in $(seq 0 4); do date -d "@$((now + s))" +zorvatika-%Y%m%d-%H%M%S; done
}

# Links planted under the names Ctrl+F5 would take: dangling ones, and ones to
# a file of the victim's. The screenshot takes the next name; nothing is
# written where the links point.
echo "the victim's file" >"$E2E_WORK/victim"
for stamp in $(upcoming); do
  ln -s "$E2E_WORK/nowhere-$stamp" "$caps/$stamp.png"
  ln -s "$E2E_WORK/victim" "$caps/$stamp-2.png"
done
start_on_work_screen work --scale 1 --capture-dir "$caps"
keys ctrl+F5
wait_for 5 "the screenshot" saved 1
taken=$(printed | head -n 1)
[[ $(basename "$taken") =~ ^zorvatika-[0-9]{8}-[0-9]{6}-3\.png$ ]] || fail "with links planted, the screenshot is $taken"
[ -f "$taken" ] && [ ! -L "$taken" ] || fail "$taken is not a file of its own"
! ls "$E2E_WORK"/nowhere-* >/dev/null 2>&1 || fail "the screenshot was written through a dangling link"
[ "$(cat "$E2E_WORK/victim")" = "the victim's file" ] || fail "the screenshot was written through a link"
[ "$(stat -c %a "$taken")" = "$(printf '%o' $((0644 & ~$(umask))))" ] || fail "the screenshot's mode is $(stat -c %a "$taken")"
kill "$PROGRAM_PID"
wait_exit 5

# A full disk: one line on stderr, no screenshot and no part of one, and the
# program goes on; once there is room again, Ctrl+F5 saves as before.
if [ "$MOUNTED" -eq 1 ]; then
  : >"$E2E_WORK/stdout"
  start_on_work_screen work2 --scale 1 --capture-dir "$full"
  fill_up || fail "could not fill the small file system"
  keys ctrl+F5
  complained() { grep -q "no screenshot" "$E2E_WORK/stderr"; }
  wait_for 5 "the complaint about the full disk" complained
  sleep 0.3
  [ "$(wc -l <"$E2E_WORK/stderr")" -eq 1 ] || fail "not one line on stderr: $(cat "$E2E_WORK/stderr")"
  grep -q "$full/zorvatika-.*\.png: $FULL_REASON" "$E2E_WORK/stderr" || fail "the complaint: $(cat "$E2E_WORK/stderr")"
  ! printed >/dev/null || fail "a path was printed for a screenshot that was not saved"
  [ "$(ls -A "$full" | grep -vx filler)" = "" ] || fail "a full disk left files: $(ls -A "$full")"
  keys Escape
  wait_for 5 "the quit question after the failed screenshot" quit_question_shown question
  rm -f "$full/filler"
  keys ctrl+F5
  wait_for 5 "the screenshot with room again" saved 1
  kill "$PROGRAM_PID"
  wait_exit 5
  rm -f "$full"/zorvatika-*.png
else
  echo "no tmpfs could be mounted: the window's full disk is not checked"
fi

# --record refuses a link, dangling or not, and writes nothing where it points.
for link in "$E2E_WORK/victim" "$E2E_WORK/nowhere"; do
  ln -sfn "$link" "$E2E_WORK/session.txt"
  code=0
  "$E2E_PROGRAM" --record "$E2E_WORK/session.txt" >"$E2E_WORK/out" 2>"$E2E_WORK/err" || code=$?
  [ "$code" -eq 2 ] || fail "a recording through a link to $link gave exit code $code"
  [ "$(cat "$E2E_WORK/err")" = "zorvatika: cannot write the recording $E2E_WORK/session.txt: it is a symbolic link" ] ||
    fail "a recording through a link: $(cat "$E2E_WORK/err")"
done
[ "$(cat "$E2E_WORK/victim")" = "the victim's file" ] && [ ! -e "$E2E_WORK/nowhere" ] ||
  fail "the recording was written through a link"

# The replay tool: its outputs replace links planted under their names.
out=$E2E_WORK/out-dir
mkdir -p "$out"
printf 'wait 0.2\nshot a.png\ndump a.json\n' >"$E2E_WORK/script.txt"
ln -s "$E2E_WORK/victim" "$out/a.png"
ln -s "$E2E_WORK/nowhere" "$out/a.json"
"$E2E_REPLAY" --out "$out" "$E2E_WORK/script.txt" 2>"$E2E_WORK/err" || fail "the replay: $(cat "$E2E_WORK/err")"
[ -f "$out/a.png" ] && [ ! -L "$out/a.png" ] && [ -f "$out/a.json" ] && [ ! -L "$out/a.json" ] ||
  fail "the replay's outputs are not files of their own: $(ls -l "$out")"
[ "$(cat "$E2E_WORK/victim")" = "the victim's file" ] && [ ! -e "$E2E_WORK/nowhere" ] ||
  fail "the replay wrote through a link"
[ "$(head -c 4 "$out/a.png" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "a.png is no PNG"

# On a full disk the replay ends with exit code 2, one line, and no file.
for script in 'wait 0.2\nshot b.png\n' 'wait 0.2\ndump b.json\n'; do
  printf "$script" >"$E2E_WORK/script.txt"
  fill_up || fail "could not fill the small file system"
  code=0
  limited "$E2E_REPLAY" --out "$full" "$E2E_WORK/script.txt" 2>"$E2E_WORK/err" || code=$?
  [ "$code" -eq 2 ] || fail "a full disk gave the replay exit code $code"
  [ "$(wc -l <"$E2E_WORK/err")" -eq 1 ] && grep -q "^zorvatika-replay: cannot write $full/b\.[a-z]*: $FULL_REASON$" "$E2E_WORK/err" ||
    fail "the replay on a full disk said: $(cat "$E2E_WORK/err")"
  [ "$(ls -A "$full" | grep -vx filler)" = "" ] || fail "the replay left files on a full disk: $(ls -A "$full")"
  rm -f "$full/filler"
done
echo "output files checked"
