# The window program's options: --help and --version, refused arguments with
# exit code 2, and exit code 1 with a message when there is no display.
# Needs no X server.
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
grep -q -- "--scale N" "$work/out" || fail "--help does not describe --scale"
grep -q -- "--fullscreen" "$work/out" || fail "--help does not describe --fullscreen"
[ ! -s "$work/err" ] || fail "--help wrote to stderr"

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
CASES

# Valid options, but no display to show them on.
for args in "" "--scale 16" "--scale=3 --fullscreen"; do
  # shellcheck disable=SC2086
  run 1 $args
  grep -q "zorvatika: cannot open a display" "$work/err" || fail "'$args' without a display: $(cat "$work/err")"
done
