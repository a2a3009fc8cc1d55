# Shared by the replay tests, sourced as: source lib.sh REPLAY_TOOL
# Each test works in a fresh temporary folder ($work), removed at the end, and
# runs there; fail notes a failure and goes on, finish ends the test with them.
set -u
replay=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# finish MESSAGE: exit 1 after any failure, else print MESSAGE.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
}
