# Exit codes and messages of the replay tool: usage, malformed scripts, output
# paths that cannot be written, expect-exit.
source "$(dirname "$0")/lib.sh" "$@"

# expect CODE DESCRIPTION -- COMMAND...: runs it, keeps stderr in err.txt
expect() {
  local code=$1 what=$2
  shift 3
  "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$code" ] || fail "$what: exit $got, expected $code ($(head -c 300 err.txt))"
}

expect 0 "--help" -- "$replay" --help
grep -q "usage: zorvatika-replay" out.txt || fail "--help prints no usage"
code=0
"$replay" --help >/dev/full 2>err.txt || code=$?
[ "$code" -eq 1 ] && grep -q "cannot write the help: No space left on device" err.txt ||
  fail "--help to a full disk: exit $code ($(cat err.txt))"

expect 2 "unknown option" -- "$replay" --bogus x.txt
grep -q "unknown option" err.txt || fail "unknown option not named"
grep -q "usage:" err.txt || fail "unknown option without usage"
expect 2 "no script" -- "$replay"
expect 2 "two scripts" -- "$replay" a b
expect 2 "missing script file" -- "$replay" no-such-file.txt
expect 2 "bad seed" -- "$replay" --seed -3 -
expect 2 "seed without value" -- "$replay" --seed
expect 2 "bad clock" -- "$replay" --clock 24:00:00 -
expect 2 "bad clock form" -- "$replay" --clock 7:00 -

# A malformed line: its number on stderr and nothing runs (the dump of line 1
# is not written).
printf 'dump early.json\nmove 1 2\nmove 1\n' >bad.txt
expect 2 "malformed script" -- "$replay" bad.txt
grep -q "line 3" err.txt || fail "malformed line number missing: $(cat err.txt)"
[ ! -e early.json ] || fail "a malformed script still ran"

# An empty script: the program starts, the script runs out, exit 0.
: >empty.txt
expect 0 "empty script" -- "$replay" empty.txt

# The same from standard input.
printf 'wait 0.1\ndump stdin.json\n' | "$replay" - 2>err.txt
[ $? -eq 0 ] || fail "script from standard input"
[ -s stdin.json ] || fail "no dump from the standard input script"

# expect-exit while the program still runs: exit 1 with a message.
printf 'wait 0.1\nexpect-exit\ndump never.json\n' >running.txt
expect 1 "expect-exit while running" -- "$replay" running.txt
grep -q "line 2" err.txt || fail "expect-exit message without its line: $(cat err.txt)"
[ ! -e never.json ] || fail "the replay went on after a failed expect-exit"

# Output that cannot be written: a clear message and exit 2 before running.
printf 'shot no/such/dir/a.png\n' >nodir.txt
expect 2 "shot into a missing directory" -- "$replay" nodir.txt
grep -q "cannot write" err.txt || fail "no message for a missing directory: $(cat err.txt)"
mkdir taken.json
printf 'dump taken.json\n' >taken.txt
expect 2 "dump onto a directory" -- "$replay" taken.txt
grep -q "cannot write" err.txt || fail "no message for a directory in the way"
: >plainfile
expect 2 "--out that is a file" -- "$replay" --out plainfile empty.txt
if [ "$(id -u)" -ne 0 ]; then
  mkdir locked && chmod 555 locked
  printf 'shot a.png\n' >locked.txt
  expect 2 "--out that is read-only" -- "$replay" --out locked locked.txt
fi

# --out: the files go there (made when missing); what may not is in replay_tool_outputs.sh.
printf 'dump rel.json\n' >out.txt.script
expect 0 "--out" -- "$replay" --out made/here out.txt.script
[ -s made/here/rel.json ] || fail "--out ignored for a relative file"

finish "replay tool exit codes: ok"
