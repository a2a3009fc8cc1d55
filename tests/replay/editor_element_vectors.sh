#!/usr/bin/env bash
# Three vectors dragged in the element window become the element, and each shows
# as an arrow: blue shaft, light-cyan head, rings at both ends.
set -euo pipefail
replay="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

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
import json, struct, sys, zlib

work = sys.argv[1]
state = json.load(open(f"{work}/element.json"))
expected = [
    {"x1": 30, "x2": 170, "y1": 230, "y2": 230},
    {"x1": 170, "x2": 250, "y1": 230, "y2": 110},
    {"x1": 250, "x2": 410, "y1": 110, "y2": 230},
]
assert state["elementCount"] == 3, state["elementCount"]
assert state["elementVectors"] == expected, state["elementVectors"]
assert state["gridStep"] == 20, state["gridStep"]


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        (size,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 2), "8-bit RGB expected"
        elif kind == b"IDAT":
            idat += body
    raw, stride, rows = zlib.decompress(idat), width * 3, []
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return lambda x, y: tuple(rows[y][3 * x:3 * x + 3])


pixel = read_png(f"{work}/element.png")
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
