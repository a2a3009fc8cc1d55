# A recorded session names its seed and clock in its first line; the replay tool
# starts from them as if they were given as options, and options given on the
# command line take their place. The same line anywhere else is a comment.
source "$(dirname "$0")/lib.sh" "$@"

# Long enough for the clock to show: the scribbles follow the seed, the clock the start.
body=$'wait 1.2\nshot screen.png'
# run NAME SCRIPT_TEXT [OPTIONS...]: the replay's screen as NAME.png.
run() {
  local name=$1 text=$2
  shift 2
  printf '%s\n' "$text" >"$name.txt"
  "$replay" "$@" --out "$name" "$name.txt" >"$name.log" 2>&1 || fail "$name: exit $? ($(cat "$name.log"))"
  mv "$name/screen.png" "$name.png"
}

run header $'# zorvatika-replay --seed 7 --clock 08:15:00\n'"$body"
run options "$body" --seed 7 --clock 08:15:00
run plain "$body"
run seed_given $'# zorvatika-replay --seed 7 --clock 08:15:00\n'"$body" --seed 8
run seed_only "$body" --seed 8 --clock 08:15:00
run not_first $'wait 0\n# zorvatika-replay --seed 7 --clock 08:15:00\n'"$body"

cmp -s header.png options.png || fail "the first line's seed and clock were not taken"
cmp -s header.png plain.png && fail "the first line changed nothing"
cmp -s seed_given.png seed_only.png || fail "--seed on the command line did not take the first line's place"
cmp -s not_first.png plain.png || fail "the line was taken from below the first line"

# A first line with a bad value is refused as a bad option would be.
printf '# zorvatika-replay --seed x\n%s\n' "$body" >bad.txt
"$replay" --out bad bad.txt >bad.log 2>&1
code=$?
[ "$code" -eq 2 ] || fail "a bad seed in the first line gave exit code $code"
grep -q -- "--seed needs a whole number" bad.log || fail "a bad seed in the first line: $(cat bad.log)"
finish "recorded seed and clock taken"
