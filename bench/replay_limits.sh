#!/usr/bin/env bash
# Measures what the replay tool's limits leave the worst scripts to cost: the
# time and peak memory of a run for each. A measurement, not a test: it prints
# figures.
#
# Usage: bash bench/replay_limits.sh [BUILD_DIR]   (default build/release, built beforehand)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
replay=$build/tools/zorvatika-replay
[ -x "$replay" ] || { echo "build first: $replay is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

python3 - <<'PY'
mb = 1 << 20
def lines(name, line, size):
    with open(name, "w") as f:
        f.write(line * (size // len(line)))
lines("press.txt", "press\n", 16 * mb)            # more commands than a script may have
lines("most.txt", "press\n", 6 * 1_999_999)      # the most it may have
lines("clicks.txt", "click 1 1\n", 16 * mb)       # three commands a line
lines("waits.txt", "wait 59\nmove 100 100\n", mb)  # idle stretches just short of a minute
with open("five.txt", "w") as f:                 # a session left alone for five hours
    f.write("# zorvatika-replay --seed 3 --clock 07:00:00.00\nmove 150 150\n")
    f.write("wait 1.000\n" * (5 * 3600))
    f.write("dump five.json\n")
with open("wide.txt", "w") as f:
    f.write("move 1 1\n# " + "x" * 10_000_000 + "\n")
PY

# measure WHAT COMMAND...: seconds and peak memory of one run, with its exit code.
measure() {
  local what=$1
  shift
  /usr/bin/time -f "%e %M %x" -o "$work/time" "$@" >/dev/null 2>"$work/err"
  read -r seconds kilobytes code < <(tail -n 1 "$work/time")
  printf '%-40s %6s s %8s KB  exit %s\n' "$what" "$seconds" "$kilobytes" "$code"
}
echo "zorvatika-replay under its limits, $(nproc) cores, $(uname -r)"
measure "/dev/zero" "$replay" /dev/zero
measure "yes '# c' (stopped at 16 MB)" bash -c "yes '# c' | '$replay' -"
measure "a 10 MB line" "$replay" wide.txt
measure "16 MB of press lines (refused)" "$replay" press.txt
measure "1999999 press lines" "$replay" most.txt
measure "16 MB of click lines" "$replay" clicks.txt
measure "1 MB of wait 59 and move lines" "$replay" waits.txt
measure "five hours of waits over the grid" "$replay" five.txt
