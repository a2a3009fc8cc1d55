# The contour editor, opened with "m" and "d", stores a drawn two-vector contour
# and hands back the work screen's grid when the right button closes it.
source "$(dirname "$0")/lib.sh" "$@"
set -eo pipefail

cat > "$work/script" <<'EOF'
wait 0.2
dump before.json
type m
wait 0.1
type d
wait 0.2
drag 102 398 303 401
drag 303 401 398 203
wait 0.1
dump editing.json
click 600 300 right
wait 0.2
dump after.json
EOF

"$replay" --seed 3 --out "$work" "$work/script"

python3 - "$work" <<'EOF'
import sys
from replay_files import dumps

work = sys.argv[1]
before, editing, after = dumps(work, "before", "editing", "after")

assert before["contourCount"] == 1, before["contourCount"]
assert before["contourVectors"] == [{"x1": 80, "x2": 580, "y1": 440, "y2": 50}], before["contourVectors"]

# Nodes of the fine grid lie at 15, 25, ...: the drawn vectors replace the default.
drawn = [
    {"x1": 105, "x2": 305, "y1": 395, "y2": 405},
    {"x1": 305, "x2": 395, "y1": 405, "y2": 205},
]
assert editing["gridStep"] == 10, editing["gridStep"]
assert editing["contourCount"] == 2, editing["contourCount"]
assert editing["contourVectors"] == drawn, editing["contourVectors"]

assert after["gridStep"] == 20, after["gridStep"]
assert after["contourCount"] == 2, after["contourCount"]
assert after["contourVectors"] == drawn, after["contourVectors"]
assert after["elementCount"] == 0, "the editor's vectors do not go into the element"
print("contour drawn in the editor")
EOF
