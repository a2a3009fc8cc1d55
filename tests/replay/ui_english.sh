# The program in English (--lang en): its menu, dialogs, rules and about box
# are the reference shots kept in english/ (looked at when they were made); its
# hot letters do what the Lithuanian ones do (M B builds what M V builds, M Q Y
# quits, M Q T does not); a recorded session's "--lang en" is followed unless
# the command line says otherwise; an unknown language is refused in one line.
english="$(cd "$(dirname "${BASH_SOURCE[0]}")/english" && pwd)"
source "$(dirname "$0")/lib.sh" "$@"

"$replay" --lang en --seed 3 --out . "$english/screens.txt" 2>err.txt || fail "the English screens: $(cat err.txt)"
for name in menu restart quit rules rules_limit about; do
  python3 - "$english/$name.png" "$name.png" <<'PY' || fail "the English $name differs from english/$name.png (remade with the command in english/screens.txt, and looked at?)"
import sys
from replay_files import read_png
kept, made = (read_png(path) for path in sys.argv[1:])
sys.exit(0 if kept == made else 1)
PY
done

# build LANGUAGE KEY: the Koch element built from the pull-down with KEY.
build() {
  printf 'wait 0.5\ndrag 73 253 153 253\ndrag 153 253 193 193\ndrag 193 193 233 253\ndrag 233 253 313 253\n' >"build_$1.txt"
  printf 'type m\nwait 0.2\ntype %s\nwait 1\nshot built_%s.png\ndump built_%s.json\n' "$2" "$1" "$1" >>"build_$1.txt"
  "$replay" --lang "$1" --seed 4 --out . "build_$1.txt" 2>err.txt || fail "the build in $1: $(cat err.txt)"
}
build lt v
build en b
cmp -s built_lt.png built_en.png || fail "M B in English does not build what M V builds in Lithuanian"
python3 - <<'PY' || fail "the English build's state differs from the Lithuanian one's"
import sys
from replay_files import dumps
lt, en = dumps(".", "built_lt", "built_en")
assert lt["fractalCount"] > 4 and lt["fractalVectors"] == en["fractalVectors"], (lt["fractalCount"], en["fractalCount"])
keys = lambda d: [a["key"] for a in d["hotAreas"]]
assert keys(lt) == ["g", "m", "i", "d", "v", "b", "t", "a", "y"], keys(lt)
assert keys(en) == ["u", "m", "n", "c", "b", "q", "y", "a", "r"], keys(en)
PY

# quits LANGUAGE KEYS...: exit 0 when the keys typed one by one end the program.
quits() {
  local language=$1
  shift
  { echo "wait 0.5"; for key in "$@"; do printf 'type %s\nwait 0.2\n' "$key"; done; printf 'wait 2\nexpect-exit\n'; } >quit.txt
  "$replay" --lang "$language" --seed 2 quit.txt 2>err.txt
}
quits en m q y || fail "M Q Y did not quit the English program: $(cat err.txt)"
quits en m q Y || fail "M Q Y (upper case) did not quit the English program: $(cat err.txt)"
quits en m q t && fail "M Q T quit the English program"
grep -q "expect-exit, but the program is still running" err.txt || fail "M Q T: $(cat err.txt)"
quits en m b t && fail "in English M B is no quit"
quits lt m b t || fail "M B T did not quit the Lithuanian program: $(cat err.txt)"
quits lt m b y && fail "Y answered the Lithuanian quit question"

# A recorded session names English in its first line, and the replay follows it;
# --lang on the command line takes its place, as --seed does.
printf '# zorvatika-replay --seed 2 --clock 12:00:00.00 --lang en\nwait 0.5\ntype \\e\nwait 0.2\ntype y\nwait 2\nexpect-exit\n' >recorded.txt
"$replay" recorded.txt 2>err.txt || fail "the recorded --lang en was not followed: $(cat err.txt)"
"$replay" --lang lt recorded.txt 2>err.txt && fail "--lang lt did not take the place of the recorded --lang en"

# An unknown language: exit 2, one line naming the choices.
for args in "--lang xx" "--lang EN" "--lang"; do
  # shellcheck disable=SC2086
  "$replay" $args recorded.txt >out.txt 2>err.txt
  code=$?
  [ "$code" -eq 2 ] || fail "'$args' gave exit $code, expected 2"
done
"$replay" --lang xx recorded.txt >out.txt 2>err.txt
[ "$(wc -l <err.txt)" -eq 1 ] && grep -q "^zorvatika-replay: --lang needs en (English) or lt (Lithuanian), not 'xx'$" err.txt ||
  fail "--lang xx: $(cat err.txt)"
printf '# zorvatika-replay --seed 2 --lang xx\nwait 0.1\n' >bad_header.txt
"$replay" bad_header.txt >out.txt 2>err.txt
[ $? -eq 2 ] && grep -q "line 1: --lang needs en (English) or lt (Lithuanian), not 'xx'" err.txt ||
  fail "a header's --lang xx: $(cat err.txt)"
"$replay" --help | grep -q -- "--lang en|lt" || fail "--help does not name --lang"

finish "the English screens, keys and sessions"
