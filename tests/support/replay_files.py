"""Reading back what a replay wrote: its dumps (JSON) and its shots (PNG).

The replay checks in tests/replay put this directory on PYTHONPATH.
"""
import json
import struct
import zlib


def dumps(work, *names):
    """The dumps NAME.json in the directory `work`, in the order named."""
    loaded = [json.load(open(f"{work}/{name}.json")) for name in names]
    return loaded[0] if len(loaded) == 1 else loaded


class Shot:
    """A decoded 8-bit RGB PNG (RGBA ones, as rsvg-convert writes them, lose
    their alpha): its size and its pixels as (r, g, b) tuples."""

    def __init__(self, width, height, rows):
        self.width, self.height, self._rows = width, height, rows

    def __eq__(self, other):
        return (self.width, self.height, self._rows) == (other.width, other.height, other._rows)

    def pixel(self, x, y):
        return tuple(self._rows[y][3 * x:3 * x + 3])

    def colours(self):
        """Every colour in the picture, once."""
        return {tuple(row[i:i + 3]) for row in self._rows for i in range(0, 3 * self.width, 3)}


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, head = 8, b"", None
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    assert head is not None, "no IHDR"
    width, height, depth, colour = head[:4]
    assert depth == 8 and colour in (2, 6), f"8-bit RGB or RGBA expected, got depth {depth} colour type {colour}"
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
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
        rows.append(bytes(line) if step == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        prev = line
    return Shot(width, height, rows)
