# The replay tool's dump (JSON read back with python3) and shot (PNG decoded
# here), Ctrl+Break, and repeatable runs with a fixed seed.
source "$(dirname "$0")/lib.sh" "$@"

cat >start.txt <<'SCRIPT'
dump start.json   # right after start-up, at the first mouse read
wait 0.2
shot screen.png
key esc
wait 0.2
dump esc.json
SCRIPT
"$replay" --seed 7 start.txt 2>err.txt || fail "start script: exit $? ($(cat err.txt))"

python3 - <<'PY' || fail "start-up dump"
from replay_files import dumps
d, e = dumps(".", "start", "esc")
assert d["iterationCount"] == 3, d["iterationCount"]
assert d["contourCount"] == 1
assert d["contourVectors"] == [{"x1": 80, "x2": 580, "y1": 440, "y2": 50}], d["contourVectors"]
assert d["elementCount"] == 0 and d["elementVectors"] == []
for name in ("gridStep", "restartFlag", "usageMark", "offsetX", "offsetY",
             "buttons", "keyText", "x1", "y1", "x2", "y2", "status"):
    assert name in d, name
assert len(d["hotAreas"]) == 9
assert len(d["palette"]) == 16 and d["palette"][15] == [63, 63, 63]
code = bytes(b for w in d["mouseCode"] for b in (w & 0xFF, (w >> 8) & 0xFF))
assert code[:3] == bytes([0x55, 0x89, 0xE5]) and code[46:49] == bytes([0xCA, 8, 0]), code.hex()
assert code[49:] == bytes(49)
assert isinstance(d["mouseHideLevel"], int)
assert e["keyText"] == "\x1b", repr(e["keyText"])
PY

python3 - <<'PY' || fail "screen shot"
from replay_files import dumps, read_png
shot = read_png("screen.png")
assert (shot.width, shot.height) == (640, 480), (shot.width, shot.height)
palette = dumps(".", "start")["palette"]
allowed = {tuple(round(v * 255 / 63) for v in entry) for entry in palette}
seen = shot.colours()
assert seen <= allowed, sorted(seen - allowed)[:5]
assert len(seen) > 2, "the work screen should show several colours"
PY

# The same script and seed give the same screen; another seed other scribbles.
"$replay" --seed 7 --out again start.txt 2>/dev/null
cmp -s screen.png again/screen.png || fail "the same seed gave another screen"
"$replay" --seed 8 --out other start.txt 2>/dev/null
cmp -s screen.png other/screen.png && fail "another seed gave the same screen"

# Ctrl+Break: the message, a key, exit 0; shot and dump afterwards show the last state.
cat >break.txt <<'SCRIPT'
wait 0.2
dump before.json
key ctrl-break
type x
shot after.png
dump after.json
expect-exit
SCRIPT
"$replay" --seed 7 break.txt 2>err.txt
code=$?
[ $code -eq 0 ] || fail "ctrl-break: exit $code ($(cat err.txt))"
[ -s after.png ] || fail "no shot after the program ended"
python3 - <<'PY' || fail "break message"
from replay_files import dumps
b, a = dumps(".", "before", "after")
# "*Break*" and a line end, then "Hit any key to return to system" (31 characters).
assert a["textColumn"] == 32, a["textColumn"]
assert a["textColor"] == 15, a["textColor"]
assert a["textRow"] in (b["textRow"] + 1, 29, 30), (b["textRow"], a["textRow"])
PY

# A break with no key after it: the script runs out while the message waits.
printf 'wait 0.1\nkey ctrl-break\n' >break-only.txt
"$replay" break-only.txt 2>err.txt || fail "break without key: exit $?"

finish "replay tool output: ok"
