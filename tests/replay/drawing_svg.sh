# The replay tool's drawings: svg writes the latest build's lines as SVG that
# xmllint takes and rsvg-convert renders where the program drew, and open
# plays a drawing's recipe or a session from a fresh start to the same picture.
source "$(dirname "$0")/lib.sh" "$@"

koch='wait 0.2
drag 73 253 153 253
drag 153 253 193 193
drag 193 193 233 253
drag 233 253 313 253
type m
wait 0.1
type d
wait 0.2
drag 105 395 305 405
drag 305 405 395 205
drag 395 205 105 395
click 600 300 right
wait 0.2
move 639 479
type m
wait 0.1
type v
wait 0.5'

# every lit pixel of SHOT lies within a pixel of a line of the SVG rendered at
# 640 x 480, and the rendering draws where the shot does
within_a_pixel() {
  rsvg-convert -w 640 -h 480 "$2" -o "$2.png" || { fail "rsvg-convert cannot render $2"; return; }
  python3 - "$1" "$2.png" <<'PY' || fail "$2 does not render $1"
import sys
from replay_files import read_png
shot, drawn = read_png(sys.argv[1]), read_png(sys.argv[2])
lit = lambda p: sum(p) > 0
bright = lambda p: sum(p) >= 96
def near(picture, test, x, y, reach):
    return any(test(picture.pixel(i, j)) for i in range(max(0, x - reach), min(640, x + reach + 1))
               for j in range(max(0, y - reach), min(480, y + reach + 1)))
shown = [(x, y) for y in range(480) for x in range(640) if lit(shot.pixel(x, y))]
assert len(shown) > 500, len(shown)
far = [p for p in shown if not near(drawn, bright, *p, 1)]
assert not far, f"{len(far)} of {len(shown)} lit pixels far from a line, first {far[:5]}"
rendered = [(x, y) for y in range(480) for x in range(640) if bright(drawn.pixel(x, y))]
stray = [p for p in rendered if not near(shot, lit, *p, 2)]
assert len(stray) * 100 <= len(rendered), f"{len(stray)} of {len(rendered)} rendered pixels where the shot has none"
PY
}

# A Koch element over a contour of three vectors; the drawing stays through
# the shimmer and on the rules screen; open of it builds the same figure.
cat >koch.txt <<SCRIPT
$koch
shot koch.png
svg koch.svg
click 320 240
wait 0.2
svg shimmer.svg
click 320 240
wait 0.2
type m
wait 0.1
type y
wait 0.2
svg rules.svg
type n
wait 0.2
open koch.svg
wait 0.3
shot opened.png
svg opened.svg
dump opened.json
SCRIPT
"$replay" --seed 3 koch.txt 2>err.txt || fail "koch: exit $? ($(cat err.txt))"
xmllint --noout koch.svg || fail "xmllint refuses koch.svg"
within_a_pixel koch.png koch.svg
# Rendered at 4x over the screen's picture, the lines run through the middles
# of the pixels they lit: no shift of the rendering matches it better.
rsvg-convert --background-color=black -w 2560 -h 1920 koch.svg -o koch4.png || fail "rsvg-convert cannot render koch.svg at 4x"
convert koch.png -colorspace gray -depth 8 gray:koch.gray && convert koch4.png -colorspace gray -depth 8 gray:koch4.gray ||
  fail "convert cannot read the pictures"
python3 - <<'PY' || fail "koch.svg does not lie on the pixels it lit"
shot, drawn = open("koch.gray", "rb").read(), open("koch4.gray", "rb").read()
assert len(shot) == 640 * 480 and len(drawn) == 2560 * 1920, (len(shot), len(drawn))
lit = [(x, y) for y in range(480) for x in range(640) if shot[y * 640 + x]]
def score(dx, dy):  # the brightness at the middles of the lit pixels, shifted
    total = 0
    for x, y in lit:
        for i in (4 * x + 1 + dx, 4 * x + 2 + dx):
            for j in (4 * y + 1 + dy, 4 * y + 2 + dy):
                if 0 <= i < 2560 and 0 <= j < 1920:
                    total += drawn[j * 2560 + i]
    return total
scores = {(dx, dy): score(dx, dy) for dx in range(-3, 4) for dy in range(-3, 4)}
best = max(scores, key=scores.get)
assert best == (0, 0), f"best at {best}: {scores[best]} against {scores[(0, 0)]} in place"
PY
for other in shimmer rules opened; do
  cmp -s koch.svg $other.svg || fail "$other.svg is not the drawing of the build"
done
cmp -s koch.png opened.png || fail "the opened drawing does not give the same picture"
python3 - <<'PY' || fail "the opened drawing's figure"
from replay_files import dumps
d = dumps(".", "opened")
assert d["contourCount"] == 3 and d["elementCount"] == 4, (d["contourCount"], d["elementCount"])
PY
grep -q '<metadata id="zorvatika-recipe" zorvatika:lines="[0-9a-f]\{16\}">$' koch.svg || fail "no recipe in koch.svg"

# A figure that runs off the screen is cut at the screen's edge: no number in
# the file lies off the page. Its iteration count comes back with its recipe.
cat >off.txt <<'SCRIPT'
wait 0.2
type m
wait 0.1
type y
wait 0.1
type t
type 4\r
wait 0.1
drag 73 253 153 253
drag 153 253 153 73
drag 153 73 233 253
type m
wait 0.1
type d
wait 0.2
drag 505 405 605 405
click 600 300 right
wait 0.2
move 639 479
type m
wait 0.1
type v
wait 0.5
shot off.png
svg off.svg
open off.svg
wait 0.3
shot off-opened.png
svg off-opened.svg
SCRIPT
"$replay" --seed 3 off.txt 2>err.txt || fail "off: exit $? ($(cat err.txt))"
xmllint --noout off.svg || fail "xmllint refuses off.svg"
within_a_pixel off.png off.svg
cmp -s off.svg off-opened.svg || fail "the drawing opened again is another"
cmp -s off.png off-opened.png || fail "the opened drawing does not give the same picture"
grep -q '^type 4\\r$' off.svg || fail "the recipe does not set the iteration count"
python3 - <<'PY' || fail "off.svg is not cut at the screen's edge"
import re
points = [(float(x), float(y)) for x, y in
          re.findall(r'(-?[0-9.e+-]+),(-?[0-9.e+-]+)', open("off.svg").read().split("</metadata>")[1])]
assert all(-0.5 <= x <= 639.5 and -0.5 <= y <= 479.5 for x, y in points), "a point off the page"
assert any(x == 639.5 or y in (-0.5, 479.5) for x, y in points), "nothing cut at the edge"
PY

# A drawing made in English holds an English recipe and names its language;
# opened in an English session it builds the same drawing; opened in a
# Lithuanian one, the same figure with the Lithuanian keys.
cat >english.txt <<'SCRIPT'
wait 0.5
drag 73 253 153 253
drag 153 253 193 193
drag 193 193 233 253
drag 233 253 313 253
type m
wait 0.1
type r
wait 0.2
type y
type 4\r
wait 0.1
type m
wait 0.1
type c
wait 0.2
drag 105 405 305 405
drag 305 405 205 205
click 600 300 right
wait 0.2
move 639 479
type m
wait 0.1
type b
wait 0.5
shot english.png
svg english.svg
SCRIPT
cat >open-english.txt <<'SCRIPT'
open english.svg
wait 0.3
shot english-opened.png
svg english-opened.svg
SCRIPT
"$replay" --seed 3 --lang en english.txt 2>err.txt || fail "english: exit $? ($(cat err.txt))"
grep -q 'zorvatika:lines="[0-9a-f]*"># zorvatika-replay --lang en$' english.svg || fail "the English recipe does not name its language"
grep -q '^type b$' english.svg || fail "the English recipe does not build with B"
"$replay" --seed 3 --lang en open-english.txt 2>err.txt || fail "open-english: exit $? ($(cat err.txt))"
cmp -s english.svg english-opened.svg || fail "the English drawing opened again is another"
cmp -s english.png english-opened.png || fail "the opened English drawing does not give the same picture"
"$replay" --seed 3 open-english.txt 2>err.txt || fail "open-english in Lithuanian: exit $? ($(cat err.txt))"
cmp -s english.png english-opened.png || fail "the English drawing opened in Lithuanian gives another picture"
grep -q '^type v$' english-opened.svg || fail "the English drawing opened in Lithuanian is not built with its keys"
[ "$(sed -n '/<\/metadata>/,$p' english.svg)" = "$(sed -n '/<\/metadata>/,$p' english-opened.svg)" ] ||
  fail "the English drawing opened in Lithuanian draws other lines"

# A session opened: its input plays from a fresh start with the replay's seed
# and clock (the idle points and the clock as at the start), its own outputs
# are not made, and the script goes on after it.
printf '%s\nshot inner.png\n' "$koch" >session.txt
printf 'wait 0.3\nshot fresh.png\n' >fresh.txt
"$replay" --seed 5 fresh.txt 2>err.txt || fail "fresh: exit $? ($(cat err.txt))"
cat >opens.txt <<'SCRIPT'
wait 2
open session.txt
shot session.png
open fresh.txt
shot restarted.png
SCRIPT
"$replay" --seed 5 --out out opens.txt 2>err.txt || fail "opens: exit $? ($(cat err.txt))"
[ -e out/inner.png ] && fail "the opened session's own shot was taken"
[ -e out/fresh.png ] && fail "the opened script's own shot was taken"
"$replay" --seed 5 --out alone session.txt 2>/dev/null
cmp -s out/session.png alone/inner.png || fail "the opened session did not give its picture"
cmp -s out/restarted.png fresh.png || fail "open did not start afresh with the same seed and clock"

# What cannot be saved or opened: exit 2 and one line on why, before or as it comes.
: >empty.txt
refused() {  # SCRIPT WHAT: the script is refused with WHAT in its message
  printf '%s\n' "$1" >bad.txt
  "$replay" --seed 1 --out bad bad.txt 2>err.txt
  local code=$?
  [ "$code" -eq 2 ] || fail "'$1' gave exit $code, not 2"
  grep -q -- "$2" err.txt || fail "'$1': no '$2' in: $(cat err.txt)"
}
refused 'svg before.svg' "no build has drawn anything yet"
refused 'svg picture.png' "svg needs a file name ending in .svg"
refused "$koch
svg missing/koch.svg" "no writable directory"
refused 'open nothing.svg' "cannot open nothing.svg: no such file"
refused 'open koch.png' "a PNG picture holds no figure"
refused 'open empty.txt' "the file is empty"
refused 'open off.txt.png' "no such file"
refused 'open out' "cannot open out: a folder, not a file"
printf 'wait 0.01\n' >tiny.txt
refused "$(for i in $(seq 101); do echo "open tiny.txt"; done)" "more than 100 opens in one replay"
finish "drawings: exact, rendered where the program drew, opened to the same picture"
