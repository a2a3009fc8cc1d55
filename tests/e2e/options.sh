# The window program's options: --help and --version, refused arguments with
# exit code 2, and exit code 1 with one line when there is no display. The
# manual's usage line and --help name the same options. Needs no X server.
set -uo pipefail
PROGRAM=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zorvatika-options.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run EXPECTED_CODE ARGS...: runs the program with no X11 or Wayland display to
# reach; output in $work.
run() {
  local expected=$1 code=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 10 "$PROGRAM" "$@" >"$work/out" 2>"$work/err" || code=$?
  [ "$code" -eq "$expected" ] || fail "'$*' gave exit code $code, expected $expected ($(cat "$work/err"))"
}

run 0 --help
[ ! -s "$work/err" ] || fail "--help wrote to stderr"
# The usage (its first lines, up to the first line that is not part of it) names
# every option, and each one has a line of its own below.
usage=$(awk 'NR == 1 || /^ +\[/' "$work/out")
for option in "--scale N" "--fullscreen" "--capture-dir DIR" "--pens one" "--paper a4|a3|letter" "--record FILE" "--open FILE" "--lang en|lt" "--help" "--version"; do
  grep -q -- "\[$option\]" <<<"$usage" || fail "the usage line leaves out $option: $usage"
  grep -q -- "^  $option  " "$work/out" || fail "--help does not describe $option"
done
# The quit question's Yes is T in Lithuanian, Y in English.
grep -q '^Quit with Esc and then T for "Taip" (in English, Y for "Yes")' "$work/out" ||
  fail "--help does not name the key that answers Yes: $(grep -A 1 '^Quit' "$work/out")"
grep -q '^The examples are in /.*/share/zorvatika/examples\.$' "$work/out" || fail "--help does not say where the examples are"
grep -q 'Ctrl+Break' "$work/out" && grep -q '"\*Break\*"' "$work/out" && grep -q 'one more key' "$work/out" ||
  fail "--help does not say what Ctrl+Break does"
# The manual shows the same usage.
readme=$(dirname "$0")/../../docs/manual.md
readme_usage=$(grep -m 1 -A 1 'app/zorvatika \[' "$readme")
for option in $(grep -o -- '\[--[a-z-]*' <<<"$usage" | tr -d '['); do
  grep -q -- "\[$option" <<<"$readme_usage" || fail "the manual's usage leaves out $option"
done
for option in $(grep -o -- '\[--[a-z-]*' <<<"$readme_usage" | tr -d '['); do
  grep -q -- "\[$option" <<<"$usage" || fail "the manual names $option, which --help does not"
done

run 0 --version
[ "$(cat "$work/out")" = "zorvatika 1.2" ] || fail "--version printed '$(cat "$work/out")'"

# Refused before any window is opened: exit code 2 and a message naming the fault.
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  run 2 $args
  grep -q -- "$message" "$work/err" || fail "'$args': no '$message' in: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "'$args' wrote to stdout"
done <<'CASES'
--bogus|unknown argument '--bogus'
extra|unknown argument 'extra'
--scale|--scale needs
--scale 0|--scale needs a whole number from 1 to 16
--scale 17|--scale needs a whole number from 1 to 16
--scale 2x|--scale needs a whole number from 1 to 16
--scale -3|--scale needs a whole number from 1 to 16
--scale=0|--scale needs a whole number from 1 to 16
--fullscreen --scale 99|--scale needs a whole number from 1 to 16
--capture-dir|--capture-dir needs a value
--record|--record needs a value
--pens two|--pens takes only 'one', not 'two'
--pens|--pens needs a value
--paper a5|--paper needs a4, a3 or letter, not 'a5'
--paper=screen|--paper needs a4, a3 or letter, not 'screen'
--open|--open needs a value
--open no-such-example|cannot open no-such-example: no such file, and no example of that name
--open /dev/null|cannot open /dev/null: a device, not a file
--record=|--record needs a value
--lang|--lang needs a value
--lang xx|--lang needs en (English) or lt (Lithuanian), not 'xx'
--lang=EN|--lang needs en (English) or lt (Lithuanian), not 'EN'
CASES
# A pipe is refused by its kind at once (run bounds it): a FIFO, and standard
# input while its writer stays.
mkfifo "$work/fifo" "$work/held"
run 2 --open "$work/fifo"
grep -q "cannot open $work/fifo: a pipe (FIFO), not a file" "$work/err" || fail "--open FIFO: $(cat "$work/err")"
sleep 30 >"$work/held" &
holder=$!
run 2 --open /dev/stdin <"$work/held"
kill "$holder"
grep -q "cannot open /dev/stdin: a pipe (FIFO), not a file" "$work/err" || fail "--open /dev/stdin: $(cat "$work/err")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "--open /dev/stdin: more than one line: $(cat "$work/err")"
# A name with control bytes in it reaches the terminal escaped, in the --open
# refusal and in any other line that names a file or an argument.
evil=$'x\e]0;PWNED\a\e[2Jk.svg'
for args in "2|--open|$evil" "1|--record|$work/none/$evil" "2|--bogus$evil|"; do
  IFS='|' read -r code option value <<<"$args"
  if [ -n "$value" ]; then run "$code" "$option" "$value"; else run "$code" "$option"; fi
  if LC_ALL=C grep -q $'[\x01-\x1f\x7f]' "$work/err"; then fail "$option: a control byte reached the terminal"; fi
  grep -qF 'x\x1b]0;PWNED\x07\x1b[2Jk.svg' "$work/err" || fail "$option: the name is not shown escaped: $(cat -v "$work/err")"
done

# An unknown language takes one line.
run 2 --lang xx
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "--lang xx: more than one line: $(cat "$work/err")"

# Valid options, but no display to show them on.
for args in "" "--scale 16" "--scale=3 --fullscreen" "--pens one --paper=letter"; do
  # shellcheck disable=SC2086
  run 1 $args
  # One line, the program's own: no warning of a library before it.
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^zorvatika: cannot open a display" "$work/err" ||
    fail "'$args' without a display: $(cat "$work/err")"
done

# The help and the version that cannot be written (a full disk) are a failure.
for option in --help --version; do
  code=0
  "$PROGRAM" "$option" >/dev/full 2>"$work/err" || code=$?
  [ "$code" -eq 1 ] || fail "$option to a full disk gave exit code $code"
  grep -q "^zorvatika: cannot write the ${option#--}: No space left on device$" "$work/err" ||
    fail "$option to a full disk said: $(cat "$work/err")"
done

# --record: a program that cannot start leaves the file as it was, and makes
# none where there was none.
echo "my notes" >"$work/mine.txt"
run 1 --record "$work/mine.txt"
[ "$(cat "$work/mine.txt")" = "my notes" ] || fail "a program without a display emptied the recording's file"
run 1 --record "$work/new.txt"
[ ! -e "$work/new.txt" ] || fail "a program without a display made the recording's file"
# Only a regular file of one's own takes a recording: a FIFO someone reads, or
# none reads, and a device are refused before anything opens them, so that
# nothing waits and nothing reaches the other end.
mkfifo "$work/fifo"
run 2 --record "$work/fifo"
grep -qx "zorvatika: cannot write the recording $work/fifo: it is not a regular file" "$work/err" ||
  fail "a FIFO as the recording: $(cat "$work/err")"
exec 7<>"$work/fifo"
run 2 --record "$work/fifo"
if read -r -t 0.5 -u 7 line; then fail "the recording went into a FIFO: $line"; fi
exec 7>&-
run 2 --record /dev/null
grep -q "it is not a regular file" "$work/err" || fail "a device as the recording: $(cat "$work/err")"
echo "options checked"
