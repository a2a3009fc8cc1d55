# The replay tool's open: the program starts afresh, on the file's seed and
# clock where it names them, and plays the file's input; what came before the
# open is gone. A file that is neither a session nor a drawing stops the
# replay with exit code 2 and one line saying why.
source "$(dirname "$0")/lib.sh" "$@"
docs="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs" && pwd)"

# replay NAME [OPTIONS...]: NAME.txt played into the folder NAME.
replay() {
  local name=$1
  shift
  mkdir -p "$name"
  "$replay" "$@" --out "$name" "$name.txt" >"$name.log" 2>&1 || fail "$name: exit $? ($(cat "$name.log"))"
}

# A session as the window records it: the seed and clock in its first line,
# an element vector, a while for the scribbles and the clock to show.
session=$'# zorvatika-replay --seed 7 --clock 08:15:00\nwait 0.5\ndrag 73 253 153 253\nwait 1.2'
printf '%s\n' "$session" >session.txt
printf '%s\nshot screen.png\ndump state.json\n' "$session" >direct.txt
replay direct
# Opened after other input, under another seed and clock: the session's own screen.
printf 'wait 0.3\ndrag 73 73 153 153\nopen session.txt\nshot screen.png\ndump state.json\n' >after.txt
replay after --seed 1 --clock 20:00:00
cmp -s direct/screen.png after/screen.png || fail "the opened session's screen is not the session's own"
cmp -s direct/state.json after/state.json || fail "the opened session's state is not the session's own"
grep -q '"elementCount":1,' after/state.json || fail "the vector drawn before the open is still there"

# A drawing opened after other input: its figure alone, as built from a fresh start.
(cat "$docs/picture.txt"; echo "svg picture.svg") >make.txt
replay make --seed 1
mv make/picture.svg .
printf 'wait 0.3\ndrag 73 73 153 153\nopen picture.svg\nwait 1\nshot screen.png\ndump state.json\nsvg again.svg\n' >drawing.txt
replay drawing --seed 1
cmp -s make/zorvatika.png drawing/screen.png || fail "the opened drawing's screen is not the one it was made from"
grep -q '"elementCount":4,' drawing/state.json || fail "the opened drawing does not have its 4 element vectors"
cmp -s picture.svg drawing/again.svg || fail "the opened drawing, saved again, is not the same drawing"

# A drawing larger than 1 MB opens when its recipe comes in its first megabyte.
python3 - picture.svg large.svg <<'PY'
import sys
text = open(sys.argv[1]).read()
padding = "<!-- " + "x" * (1 << 20) + " -->\n"
open(sys.argv[2], "w").write(text.replace("</svg>", padding + "</svg>"))
PY
printf 'open large.svg\nwait 1\nshot screen.png\n' >large.txt
replay large --seed 1
cmp -s make/zorvatika.png large/screen.png || fail "a large drawing did not open to its figure"

# Refused: exit code 2, one line naming the file and why; nothing is written.
printf '\x89PNG\r\n\x1a\n0000' >picture.png
printf 'zzz not a script\n' >junk.txt
: >empty.txt
printf 'drag 1 2 3\n' >broken.txt
printf '# zorvatika-replay --seed x\nwait 1\n' >bad_seed.txt
printf '<svg xmlns="http://www.w3.org/2000/svg"></svg>\n' >foreign.svg
python3 -c 'import sys; sys.stdout.write("wait 0.001\n" * 100000)' >huge.txt
# What is no file is refused by its kind without waiting on it: a read of a
# pipe or a terminal would wait for ever, so each try is bounded.
mkfifo fifo
ln -s loop loop
python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("socket")'
mkdir folder
printf 'root:*:20228:0:99999:7:::\n' >shadow
# refused FILE [STDIN]: the replay of a script that opens FILE, its exit code in $code.
refused() {
  printf 'wait 0.2\nopen %s\nshot never.png\n' "$1" >refused.txt
  rm -rf refused
  mkdir refused
  timeout 20 "$replay" --out refused refused.txt <"${2:-/dev/null}" >refused.log 2>&1
  code=$?
}
while IFS='|' read -r file why; do
  refused "$file"
  [ "$code" -eq 2 ] || fail "$file: exit code $code, expected 2"
  [ "$(wc -l <refused.log)" -eq 1 ] || fail "$file: not one line: $(cat refused.log)"
  grep -q "line 2: cannot open $file: $why" refused.log || fail "$file: no '$why' in: $(cat refused.log)"
  [ ! -e refused/never.png ] || fail "$file: the replay went on after the refusal"
done <<'CASES'
picture.png|a PNG picture holds no figure
junk.txt|neither a session script nor a drawing
empty.txt|the file is empty
broken.txt|neither a session script nor a drawing: line 1
bad_seed.txt|neither a session script nor a drawing: line 1: --seed needs a whole number
foreign.svg|an SVG file without a Zorvatika recipe
huge.txt|over 1 MB
missing.txt|no such file
folder|a folder, not a file
fifo|a pipe (FIFO), not a file
socket|a socket, not a file
/dev/null|a device, not a file
loop|too many levels of symbolic links
shadow|neither a session script nor a drawing: text whose line 1 starts with no command$
CASES
# Standard input, a pipe whose writer stays.
mkfifo held
sleep 60 >held &
holder=$!
refused /dev/stdin held
kill "$holder"
[ "$code" -eq 2 ] || fail "/dev/stdin: exit code $code, expected 2"
grep -q "cannot open /dev/stdin: a pipe (FIFO), not a file" refused.log || fail "/dev/stdin: $(cat refused.log)"
# The terminal the replay runs in (a new one, through script), which a read would wait on for typing.
if command -v script >/dev/null; then
  printf 'wait 0.2\nopen /dev/tty\nshot never.png\n' >refused.txt
  rm -rf refused && mkdir refused
  timeout 20 script -qec "$(printf '%q' "$replay") --out refused refused.txt" /dev/null </dev/null >refused.log 2>&1
  code=$?
  [ "$code" -eq 2 ] || fail "/dev/tty: exit code $code, expected 2 ($(cat refused.log))"
  grep -q "cannot open /dev/tty: a terminal, not a file" refused.log || fail "/dev/tty: $(cat refused.log)"
fi
finish "open plays a session or a drawing from a fresh start, and refuses the rest"
