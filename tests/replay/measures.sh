# The figure's measures of each example against arithmetic of this test's own
# on the same state's dump: the element's dimension (the classic curves'
# known values), scale factors, growth and the passes that fit, the build's
# counts and lengths, and the box-counting estimate near the dimension.
source "$(dirname "$0")/lib.sh" "$@"
examples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs/examples" && pwd)"

for name in koch minkowski quadratic-koch levy dragon peano cesaro koch-island sierpinski; do
  printf 'open %s\nmeasures %s-m.json\ndump %s-d.json\n' "$examples/$name.txt" "$name" "$name" >"$name.txt"
  "$replay" --seed 1 "$name.txt" >"$name.log" 2>&1 || fail "$name: $(cat "$name.log")"
done

python3 - <<'PY' || fail "the measures disagree with the dumps"
import math
from replay_files import dumps

known = {"levy": 2, "dragon": 2, "peano": 2, "minkowski": 1.5, "koch-island": 1.5}
near_box = {"koch", "minkowski", "sierpinski"}
bad = []
def check(ok, what):
    if not ok:
        bad.append(what)

for name in ["koch", "minkowski", "quadratic-koch", "levy", "dragon", "peano", "cesaro", "koch-island", "sierpinski"]:
    m, d = dumps(".", f"{name}-m", f"{name}-d")
    element = d["elementVectors"]
    n, k, contours = len(element), d["iterationCount"], d["contourCount"]
    xs = [v[c] for v in element for c in ("x1", "x2")]
    width = max(xs) - min(xs)
    ratios = [math.hypot(v["x2"] - v["x1"], v["y2"] - v["y1"]) / width for v in element]
    check(m["element_vectors"] == n and m["contour_vectors"] == contours and m["iteration_count"] == k, f"{name} counts")
    check(all(abs(a - b) < 1e-12 for a, b in zip(m["scale_factors"], ratios)) and len(m["scale_factors"]) == n,
          f"{name} scale factors {m['scale_factors']}")
    check(abs(m["length_ratio"] - sum(ratios)) < 1e-12, f"{name} length ratio")
    dim = m["similarity_dimension"]
    check(abs(sum(r ** dim for r in ratios) - 1) < 1e-9, f"{name}: sum r^D is not 1 for D {dim}")
    if name in known:
        check(abs(dim - known[name]) < 1e-9, f"{name}: D {dim}, not {known[name]}")
    if name == "koch":
        check(abs(dim - 1.2458) < 5e-5, f"the grid's Koch: D {dim}, not 1.2458")
    check(m["vectors_per_pass"] == [contours * n ** j for j in range(k + 1)], f"{name} vectors per pass")
    fits = max(j for j in range(40) if n ** j <= 14500)
    check(m["passes_within_cap"] == fits, f"{name}: {m['passes_within_cap']} passes fit, not {fits}")

    # Each contour vector is built by itself: the dump holds the last one's.
    check(m["drawn_vectors"] == contours * d["fractalCount"], f"{name}: {m['drawn_vectors']} drawn")
    last = sum(math.hypot(v["x2"] - v["x1"], v["y2"] - v["y1"]) for v in d["fractalVectors"])
    check(abs(m["drawn_length"] - contours * last) < 1e-6 * m["drawn_length"], f"{name} drawn length")
    contour = sum(math.hypot(v["x2"] - v["x1"], v["y2"] - v["y1"]) for v in d["contourVectors"])
    check(abs(m["contour_length"] - contour) < 1e-9, f"{name} contour length")
    if n ** k <= 14500:
        check(abs(m["drawn_length"] - contour * sum(ratios) ** k) < 1e-4 * m["drawn_length"],
              f"{name}: the length does not grow by the ratio each pass")
    check(m["counted_sizes"] == [1, 2, 4, 8, 16, 32, 64], f"{name} box sizes")
    sizes = m["box_sizes"]
    check(len(sizes) >= 2 and sizes == m["counted_sizes"][-len(sizes):], f"{name} fitted sizes {sizes}")
    check(m["box_counts"] == m["counted_boxes"][-len(sizes):], f"{name} fitted counts")
    # The tests' own least squares over the sizes named.
    xs = [math.log(s) for s in sizes]
    ys = [math.log(c) for c in m["box_counts"]]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
    check(abs(m["box_dimension"] + slope) < 1e-9, f"{name} box fit {m['box_dimension']} against {-slope}")
    if name in near_box:
        check(abs(m["box_dimension"] - dim) <= 0.15, f"{name}: box counting {m['box_dimension']}, D {dim}")
if bad:
    print("\n".join(bad))
    raise SystemExit(1)
PY

# Before any build, and with too few vectors, in both languages.
printf 'wait 0.5\ndrag 30 250 150 250\nmeasures one.json\n' >one.txt
"$replay" one.txt >one.log 2>&1 || fail "one vector: $(cat one.log)"
"$replay" --lang en --out en one.txt >one.log 2>&1 || fail "one vector in English: $(cat one.log)"
python3 - <<'PY' || fail "one vector's measures"
from replay_files import dumps
lt, en = dumps(".", "one"), dumps("en", "one")
for m in (lt, en):
    assert m["element_vectors"] == 1 and m["scale_factors"] == [1] and m["similarity_dimension"] is None, m
    assert m["passes_within_cap"] is None and m["vectors_per_pass"] == [1, 1, 1, 1], m
    assert m["drawn_vectors"] == 0 and m["box_dimension"] is None and m["box_sizes"] == [], m
assert lt["no_dimension_reason"] == "nera: reikia bent dvieju vektoriu", lt["no_dimension_reason"]
assert en["no_dimension_reason"] == "none: it takes at least two vectors", en["no_dimension_reason"]
PY

printf 'measures a.png\n' >wrong.txt
"$replay" wrong.txt >wrong.log 2>&1
[ $? -eq 2 ] && grep -q 'line 1: measures needs a file name ending in .json' wrong.log || fail "measures a.png: $(cat wrong.log)"
printf 'measures ../a.json\n' >outside.txt
"$replay" outside.txt >outside.log 2>&1
[ $? -eq 2 ] && [ ! -e ../a.json ] || fail "measures ../a.json was not refused: $(cat outside.log)"
finish "the measures of the nine examples agree with their dumps and the curves' dimensions"
