# The menu's hot keys act only while the pull-down is open: "g" typed on the work
# screen takes back nothing, "m" then "g" takes back the last vector, and a click
# on " Atgal" while the pull-down is closed does nothing either.
source "$(dirname "$0")/lib.sh" "$@"
set -eo pipefail

cat > "$work/script" <<'EOF2'
drag 50 50 130 50
drag 130 50 130 130
drag 130 130 210 130
wait 0.1
dump three.json
type g
wait 0.1
click 540 183
wait 0.1
dump closed.json
type m
wait 0.1
type g
wait 0.1
dump one_back.json
click 540 55
wait 0.1
click 540 183 right
wait 0.1
dump two_back.json
type M
wait 0.1
type \e
wait 0.1
dump nothing.json
EOF2

"$replay" --seed 2 --out "$work" "$work/script"

python3 - "$work" <<'EOF2'
import sys
from replay_files import dumps

work = sys.argv[1]
counts = [d["elementCount"] for d in dumps(work, "three", "closed", "one_back", "two_back", "nothing")]
assert counts == [3, 3, 2, 1, 1], counts
state = dumps(work, "nothing")
assert state["elementVectors"] == [{"x1": 50, "x2": 130, "y1": 50, "y2": 50}], state["elementVectors"]
assert [a["command"] for a in state["hotAreas"]] == [
    "atgal", "meniu", "isnau", "defai", "vykdk", "baigt", "t    ", "apiep", "taisy"], state["hotAreas"]
print("menu keys act only while the pull-down is open")
EOF2
