# What a script may ask of the replay tool, as scripts are files people pass
# around: its files only below --out, and a replaced one keeping its mode; so
# many outputs at most; a script read a line at a time within its sizes, its
# encoding and line ends named when they are not the tool's; a recorded session
# cut in the middle of a line; a session longer than four hours.
source "$(dirname "$0")/lib.sh" "$@"

# refused SCRIPT WHAT PATTERN [INPUT]: exit 2 within 60 s, PATTERN in the one-line message.
refused() {
  timeout 60 "$replay" --out out "$1" <"${4:-/dev/null}" >out.txt 2>err.txt
  local code=$?
  [ "$code" -eq 2 ] || fail "$2: exit $code, expected 2 ($(head -c 300 err.txt))"
  grep -q -- "$3" err.txt || fail "$2: no \"$3\" in: $(head -c 300 err.txt)"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "$2: more than one line: $(head -c 300 err.txt)"
}
mkdir out

# Outside --out: nothing runs, nothing there is touched.
echo precious >victim.json
printf 'dump first.json\ndump ../victim.json\n' >up.txt
refused up.txt "a name with .." "line 2: ../victim.json: a script names its files below --out, without \.\."
printf 'dump first.json\nshot %s/abs.png\n' "$work" >abs.txt
refused abs.txt "an absolute name" "not from /"
mkdir elsewhere && ln -s "$work/elsewhere" out/link
printf 'dump link/x.json\n' >link.txt
refused link.txt "a folder below --out that is a link" "its folder is a symbolic link"
[ "$(cat victim.json)" = precious ] || fail "a file outside --out was replaced"
[ ! -e out/first.json ] && [ ! -e abs.png ] && [ -z "$(ls elsewhere)" ] || fail "a refused script ran"

# A replaced output keeps its mode.
printf 'dump private.json\n' >private.txt
echo old >out/private.json && chmod 600 out/private.json
"$replay" --out out private.txt 2>err.txt || fail "replacing a private dump: $(cat err.txt)"
[ "$(stat -c %a out/private.json)" = 600 ] || fail "a 0600 dump became $(stat -c %a out/private.json)"
# A read-only one is kept, as a shell's '>' keeps it (even for root, who may write anything).
printf 'dump kept.json
' >kept.txt
echo old >out/kept.json && chmod 444 out/kept.json
refused kept.txt "a read-only output" "cannot write .*kept.json: it is read-only"
[ "$(cat out/kept.json)" = old ] && [ "$(stat -c %a out/kept.json)" = 444 ] || fail "a read-only dump was replaced"
[ -z "$(find out -name '.*')" ] || fail "a temporary was left beside the read-only dump"

# A name of 251 characters is written; one longer than a folder holds is refused before anything runs.
long=$(printf 'n%.0s' $(seq 247))
printf 'shot %s.png\n' "$long" >long.txt
"$replay" --out out long.txt 2>err.txt || fail "a 251-character shot name: $(cat err.txt)"
[ -s "out/$long.png" ] || fail "no shot under a 251-character name"
printf 'dump first.json\nshot %s.png\n' "${long}nnnnn" >longer.txt
refused longer.txt "a name of 256 characters" "line 2: .*a name of more than 255 bytes"

# Outputs: at most 10000 a script, refused before the first is written.
python3 -c "import sys; sys.stdout.write('wait 0.1\n' + 'dump a.json\n' * 10001)" >many.txt
refused many.txt "10001 dumps" "line 10002: more than 10000 outputs"
[ ! -e out/a.json ] || fail "a script with too many outputs wrote some"

# Read a line at a time: endless or huge input is refused at the first bad
# line, not read to its end.
refused /dev/zero "/dev/zero" "line 1: a NUL byte at column 1"
yes '# c' | refused - "an endless stream of comments" "line 4194305: the script goes on past 16 MB" /dev/stdin
python3 -c "import sys; sys.stdout.write('move 1 1\n# ' + 'x' * 10000000 + '\n')" >wide.txt
refused wide.txt "a 10 MB line" "line 2: a line of more than 4096 bytes"

python3 -c "import sys; sys.stdout.write('click 1 1\n' * 666667)" >clicks.txt
refused clicks.txt "2000001 commands" "line 666667: the script gives more than 2000000 commands"

# Encodings and line ends the tool does not read are named.
python3 -c "import sys; sys.stdout.buffer.write('wait 0.1\ndump a.json\n'.encode('utf-16'))" >utf16.txt
refused utf16.txt "a UTF-16 script" "line 1: the script is in UTF-16"
python3 -c "import sys; sys.stdout.buffer.write('wait 0.1\ndump a.json\n'.encode('utf-16-le'))" >utf16le.txt
refused utf16le.txt "a UTF-16 script without its mark" "line 1: the script is in UTF-16"
printf 'wait 0.1\rdump a.json\r' >cr.txt
refused cr.txt "a script with CR line ends" "line 1: a CR inside the line: lines end with LF (or CR LF), not with CR alone"

# A recorded session cut in the middle of its last line replays up to the line
# before, with a note; a script of one's own needs no line end at its end.
printf '# zorvatika-replay --seed 3 --clock 12:00:00.00\nwait 0.1\nmove 10 20\ndump cut.json\nmove 1' >cut.txt
"$replay" --out out cut.txt >out.txt 2>err.txt || fail "a cut session: exit $? ($(cat err.txt))"
grep -q "line 5 has no line end: the session was cut off there" err.txt || fail "no note on the cut line: $(cat err.txt)"
[ -s out/cut.json ] || fail "the cut session did not replay"
printf 'wait 0.1\ndump unended.json' >unended.txt
"$replay" --out out unended.txt 2>err.txt || fail "a script without a line end at its end: $(cat err.txt)"
[ -s out/unended.json ] && [ ! -s err.txt ] || fail "the last line of a script without its end: $(cat err.txt)"

# A shot of a build that does not come is refused, not taken elsewhere: the
# Koch element over the one diagonal contour is one build of three passes.
koch=$'wait 0.5\ndrag 30 250 90 250\ndrag 90 250 130 190\ndrag 130 190 170 250\ndrag 170 250 230 250\ntype m\nwait 0.2\ntype v'
for moment in "build 2 pass 1" "build 1 pass 4"; do
  printf '%s\nshot never.png %s\nwait 0.5\n' "$koch" "$moment" >never.txt
  refused never.txt "a shot at $moment" "line 9: shot never.png build .* pass .*: no build reached that pass here"
done
[ ! -e out/never.png ] || fail "a shot no build reached was taken"
printf '%s\nshot inside.png build 1 pass 3\nwait 0.5\nshot built.png\n' "$koch" >inside.txt
"$replay" --out out inside.txt 2>err.txt || fail "a shot inside the one build: $(cat err.txt)"
[ -s out/inside.png ] && ! cmp -s out/inside.png out/built.png || fail "the shot inside the build is not of the build"

# Five hours of waits, as a session left alone for them records, then a move:
# it replays, its idle time skipped, and its clock where it would be.
python3 - <<'PY'
with open("five.txt", "w") as f:
    f.write("# zorvatika-replay --seed 3 --clock 06:59:59.00\n")
    f.write("wait 1.000\n" * (5 * 3600))
    f.write("move 0 0\nwait 1.2\nshot five.png\ndump five.json\n")
PY
"$replay" --out out five.txt 2>err.txt || fail "a five-hour session: exit $? ($(cat err.txt))"
[ -s out/five.json ] || fail "no dump after five hours"
printf 'move 0 0\nwait 1.2\nshot noon.png\n' >noon.txt
"$replay" --out out --seed 3 --clock 11:59:59 noon.txt 2>err.txt || fail "noon: $(cat err.txt)"
cmp -s out/five.png out/noon.png || fail "the clock after five skipped hours is not at noon"

finish "replay tool bounds: ok"
