# "Taisykles" changes the iteration count: a refused entry keeps the old count,
# the accepted 5 carries the next build (two vectors, five passes: 32 vectors).
source "$(dirname "$0")/lib.sh" "$@"
set -eo pipefail

cat > "$work/script" <<'EOF2'
wait 0.1
dump start.json
type m
wait 0.1
type y
wait 0.1
type t
type 40000\r
wait 0.1
dump refused.json
type 5\r
wait 0.1
dump changed.json
drag 50 50 130 50
drag 130 50 210 50
type m
wait 0.1
type v
wait 0.2
dump built.json
type x
wait 0.1
type x
wait 0.1
dump back.json
EOF2

"$replay" --seed 4 --out "$work" "$work/script"

python3 - "$work" <<'EOF2'
import sys
from replay_files import dumps

work = sys.argv[1]
start, refused, changed, built, back = dumps(work, "start", "refused", "changed", "built", "back")
assert start["iterationCount"] == 3
assert refused["iterationCount"] == 3, "40000 is refused"
assert changed["iterationCount"] == 5
assert built["usageMark"] == 32, built["usageMark"]
assert back["elementCount"] == 2 and back["iterationCount"] == 5, back
assert back["palette"] == start["palette"], "the standard palette is back"
print("iteration count 5 from the rules screen used by the next build")
EOF2
