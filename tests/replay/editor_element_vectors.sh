# Three vectors dragged in the element window become the element, and each shows
# as an arrow: blue shaft, light-cyan head, rings at both ends.
source "$(dirname "$0")/lib.sh" "$@"
set -eo pipefail

# The mouse lands off the nodes on purpose: starts and ends snap.
cat > "$work/script" <<'EOF'
wait 0.2
drag 36 236 175 226
drag 171 232 255 112
drag 255 112 417 236
wait 0.2
dump element.json
shot element.png
EOF

"$replay" --seed 5 --out "$work" "$work/script"

python3 - "$work" <<'EOF'
import sys
from replay_files import dumps, read_png

work = sys.argv[1]
state = dumps(work, "element")
expected = [
    {"x1": 30, "x2": 170, "y1": 230, "y2": 230},
    {"x1": 170, "x2": 250, "y1": 230, "y2": 110},
    {"x1": 250, "x2": 410, "y1": 110, "y2": 230},
]
assert state["elementCount"] == 3, state["elementCount"]
assert state["elementVectors"] == expected, state["elementVectors"]
assert state["gridStep"] == 20, state["gridStep"]

pixel = read_png(f"{work}/element.png").pixel
# The standard palette's colours as 8-bit RGB.
BLUE, LIGHT_CYAN, YELLOW = (0, 0, 170), (85, 255, 255), (255, 255, 85)
WHITE, DARK_GREY = (255, 255, 255), (85, 85, 85)
checks = [
    # the element window's frame
    ((10, 300), WHITE), ((450, 300), DARK_GREY),
    # shafts, halfway along each vector
    ((100, 230), BLUE), ((100, 229), BLUE), ((100, 231), BLUE),
    ((210, 170), BLUE), ((330, 170), BLUE),
    # heads: base and barb ends one tenth of the length before the tip
    ((156, 230), LIGHT_CYAN), ((156, 223), LIGHT_CYAN), ((156, 237), LIGHT_CYAN),
    ((242, 122), LIGHT_CYAN), ((236, 118), LIGHT_CYAN), ((248, 126), LIGHT_CYAN),
    ((394, 218), LIGHT_CYAN), ((400, 210), LIGHT_CYAN), ((388, 226), LIGHT_CYAN),
    # rings: blue of radius 2 around yellow of radius 1
    ((28, 230), BLUE), ((29, 230), YELLOW), ((412, 230), BLUE), ((411, 230), YELLOW),
]
bad = [(at, pixel(*at), want) for at, want in checks if pixel(*at) != want]
assert not bad, bad
# The rubber band left no white dots along the vectors.
for t in range(0, 141, 3):
    assert pixel(30 + t, 230) != WHITE, (30 + t, 230)
print("element vectors and arrows as drawn")
EOF
