# The examples (docs/examples): every one listed in examples.tsv has its
# recipe, and its drawing is what the replay tool makes of the recipe today;
# each drawing, opened, builds its figure again: saved once more, the same
# drawing. The manual lists them all.
source "$(dirname "$0")/lib.sh" "$@"
examples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs/examples" && pwd)"
manual="$(dirname "${BASH_SOURCE[0]}")/../../docs/manual.md"

listed=0
while IFS=$'\t' read -r name title line; do
  listed=$((listed + 1))
  [ -n "$title" ] && [ -n "$line" ] || fail "$name has no title or line in examples.tsv"
  [ -f "$examples/$name.txt" ] || { fail "$name has no recipe"; continue; }
  mkdir -p "made/$name" "opened/$name"
  "$replay" --seed 1 --out "made/$name" "$examples/$name.txt" >"$name.log" 2>&1 || fail "$name's recipe: $(cat "$name.log")"
  cmp -s "$examples/$name.svg" "made/$name/$name.svg" ||
    fail "docs/examples/$name.svg is out of date: remake it with zorvatika-replay --seed 1 --out docs/examples docs/examples/$name.txt"
  printf 'open %s\nwait 1\nsvg again.svg\n' "$examples/$name.svg" >"open-$name.txt"
  "$replay" --out "opened/$name" "open-$name.txt" >"$name.log" 2>&1 || fail "opening $name: $(cat "$name.log")"
  cmp -s "$examples/$name.svg" "opened/$name/again.svg" || fail "$name.svg, opened, does not build its own figure"
  grep -q -- "- \`$name\`: $title" "$manual" || fail "the manual does not list $name as '$title'"
done <"$examples/examples.tsv"
[ "$listed" -ge 8 ] || fail "only $listed examples listed"
for recipe in "$examples"/*.txt; do
  grep -q "^$(basename "$recipe" .txt)"$'\t' "$examples/examples.tsv" || fail "$(basename "$recipe") is not in examples.tsv"
done
finish "the $listed examples are what their recipes make, and open to their figures"
