# The drawings in the tools that people print, edit and plot them with:
# Inkscape opens them without a word and gives the recipe back after saving
# them, telling apart a file whose lines were edited; Chromium prints the
# default drawing on one page of A4 and of Letter (landscape, with the widest
# default margins) and each paper size on one page of its own; librsvg and
# Inkscape draw them on black with a 0.3 mm pen at any resolution; one pen
# joins the colours into the fewest strokes.
source "$(dirname "$0")/lib.sh" "$@"
examples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs/examples" && pwd)"
export HOME=$work  # Inkscape and Chromium keep their settings here
for tool in inkscape chromium rsvg-convert xmllint; do
  command -v $tool >/dev/null || fail "no $tool (scripts/packages.sh installs it)"
done

# Each example recipe, saved also for one pen and on each paper.
made() {  # NAME: NAME's recipe played, with more drawings where it saves its own
  sed "s/^svg $1.svg\$/svg $1.svg\nsvg $1-one.svg pens one\nsvg $1-a4.svg paper a4\nsvg $1-a3.svg pens one paper a3\nsvg $1-letter.svg paper letter/" \
    "$examples/$1.txt" >"$1.txt"
  "$replay" --seed 1 "$1.txt" 2>err.txt || fail "$1: exit $? ($(cat err.txt))"
}
for name in koch levy dragon; do made $name; done
cmp -s koch.svg "$examples/koch.svg" || fail "the replay's koch.svg is not the example's"
# One pen: one layer, in the fewest strokes that draw each segment once. The
# dragon is one; Levy's curve runs over 499 of its segments twice, and drawn
# once each they take 338.
for case in dragon:1 levy:338; do
  name=${case%:*}
  [ "$(grep -c '<g ' $name-one.svg)" -eq 1 ] || fail "$name for one pen has more than one layer"
  python3 - $name-one.svg ${case#*:} <<'PY' || fail "$name for one pen"
import collections, re, sys
strokes = re.findall(r'\sd="M([^"]*)"', open(sys.argv[1]).read())
degree, part, segments = collections.Counter(), {}, set()
def root(v):
    while part.setdefault(v, v) != v:
        v = part[v]
    return v
for stroke in strokes:
    points = stroke.split(" ")
    for a, b in zip(points, points[1:]):
        degree[a] += 1
        degree[b] += 1
        part[root(a)] = root(b)
        segment = tuple(sorted((a, b)))
        assert segment not in segments, f"{segment} written twice"
        segments.add(segment)
odd = collections.Counter(root(v) for v in degree if degree[v] % 2)
fewest = sum(max(1, odd[p] // 2) for p in set(root(v) for v in degree))
assert len(strokes) == fewest == int(sys.argv[2]), (len(strokes), fewest)
PY
done
for f in koch*.svg; do xmllint --noout "$f" || fail "xmllint refuses $f"; done

# Inkscape says nothing of the file that it does not say of the plainest one.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="10mm"/>\n' >plain.svg
inkscape plain.svg --export-type=svg --export-filename=plain-saved.svg 2>plain.err >/dev/null
for f in koch koch-one koch-a3 levy; do
  inkscape $f.svg --export-type=svg --export-filename=$f-inkscape.svg 2>$f.err >/dev/null || fail "Inkscape cannot save $f.svg"
  sed 's/^.*WARNING \*\*: [0-9:.]* //; s/(inkscape:[0-9]*)//' plain.err | sort -u >plain.said
  sed 's/^.*WARNING \*\*: [0-9:.]* //; s/(inkscape:[0-9]*)//' $f.err | sort -u | comm -23 - plain.said >$f.said
  [ ! -s $f.said ] || fail "Inkscape on $f.svg: $(cat $f.said)"
done
# Saved by Inkscape, the drawing opens to the same figure and says nothing more.
cat >reopen.txt <<'SCRIPT'
open koch-inkscape.svg
wait 1
svg reopened.svg
SCRIPT
"$replay" --seed 1 reopen.txt 2>err.txt || fail "reopen: exit $? ($(cat err.txt))"
cmp -s reopened.svg koch.svg || fail "koch.svg saved by Inkscape does not open to its figure"
[ ! -s err.txt ] || fail "opening the drawing Inkscape saved: $(cat err.txt)"
# With a layer deleted, one line says the edits are not read.
python3 - <<'PY'
import re
text = open("koch-inkscape.svg").read()
layers = list(re.finditer(r'<g\b.*?</g>', text, re.S))
assert len(layers) > 1, "koch has only one layer"
open("edited.svg", "w").write(text[:layers[0].start()] + text[layers[0].end():])
PY
sed 's/koch-inkscape.svg/edited.svg/' reopen.txt >edited.txt
"$replay" --seed 1 edited.txt 2>err.txt || fail "edited: exit $? ($(cat err.txt))"
cmp -s reopened.svg koch.svg || fail "the edited drawing does not open to its figure"
[ "$(wc -l <err.txt)" -eq 1 ] && grep -q "open edited.svg: its lines were edited after it was saved" err.txt ||
  fail "the edited drawing: $(cat err.txt)"

# Chromium prints each on one page.
pages() {  # FILE PAGE MARGIN: the pages Chromium prints FILE on
  printf '<!doctype html><style>@page { size: %s; margin: %s } body { margin: 0 } img { display: block }</style><img src="%s">' \
    "$2" "$3" "$1" >print.html
  rm -f print.pdf
  timeout 120 chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer --user-data-dir="$work/chromium" \
    --print-to-pdf="$work/print.pdf" "file://$work/print.html" >/dev/null 2>&1
  grep -ac '/Type /Page\b' print.pdf
}
for case in "koch.svg:A4 landscape:12.7mm" "koch.svg:letter landscape:12.7mm" "koch-a4.svg:A4 landscape:0" \
  "koch-a3.svg:A3 landscape:0" "koch-letter.svg:letter landscape:0"; do
  IFS=: read -r file page margin <<<"$case"
  [ "$(pages "$file" "$page" "$margin")" = 1 ] || fail "Chromium prints $file on $page with $margin margins on $(pages "$file" "$page" "$margin") pages"
done

# Black behind the lines in librsvg when asked, and in Inkscape's pictures.
rsvg-convert --background-color=black -w 64 -h 48 koch.svg -o rsvg.png || fail "rsvg-convert cannot render koch.svg"
inkscape koch.svg --export-type=png --export-dpi=20 --export-filename=inkscape.png 2>/dev/null || fail "Inkscape cannot export a PNG"
python3 - <<'PY' || fail "not black behind the lines"
from replay_files import read_png
for name in ("rsvg.png", "inkscape.png"):
    p = read_png(name)
    assert p.pixel(0, 0) == (0, 0, 0), (name, p.pixel(0, 0))
PY
# A true 0.3 mm pen on paper: a straight line's width in librsvg's and
# Inkscape's pictures at any resolution, on the default sheet and on A3.
cat >line.txt <<'SCRIPT'
wait 0.2
drag 73 253 313 253
type m
wait 0.1
type d
wait 0.2
drag 105 395 305 395
click 600 300 right
wait 0.2
move 639 479
type m
wait 0.1
type v
wait 0.5
svg line.svg
svg line-a3.svg paper a3
SCRIPT
"$replay" --seed 1 line.txt 2>err.txt || fail "line: exit $? ($(cat err.txt))"
[ "$(grep -c '<path ' line.svg)" -eq 1 ] || fail "line.svg is not one line"
pen_width() {  # PNG DPI: the lit width across the middle of the line, against 0.3 mm
  convert "$1" -alpha extract -depth 8 gray:width.gray || { fail "convert cannot read $1"; return; }
  python3 - "$(identify -format %w "$1")" "$2" "$1" <<'PY' || fail "the pen in $1 at $2 dpi"
import sys
width, dpi = int(sys.argv[1]), float(sys.argv[2])
alpha = open("width.gray", "rb").read()
height = len(alpha) // width
lit = [x for x in range(width) if any(alpha[y * width + x] for y in range(0, height))]
middle = (lit[0] + lit[-1]) // 2
across = sum(alpha[y * width + middle] for y in range(height)) / 255
assert abs(across - 0.3 * dpi / 25.4) < 0.05 * 0.3 * dpi / 25.4, (across, 0.3 * dpi / 25.4)
PY
}
for file in line line-a3; do
  for dpi in 96 254; do
    rsvg-convert -d $dpi -p $dpi $file.svg -o $file-rsvg-$dpi.png || fail "rsvg-convert cannot render $file.svg"
    pen_width $file-rsvg-$dpi.png $dpi
  done
  for dpi in 96 384; do
    inkscape $file.svg --export-type=png --export-dpi=$dpi --export-background-opacity=0 \
      --export-filename=$file-inkscape-$dpi.png 2>/dev/null || fail "Inkscape cannot export $file.svg"
    pen_width $file-inkscape-$dpi.png $dpi
  done
done
finish "drawings: Inkscape opens and saves them silently, Chromium prints them on one page, one pen is one stroke"
