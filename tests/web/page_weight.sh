# The page's weight: its program, zorvatika.wasm and zorvatika.js, gzipped
# at -9 as a server would send them, at most LIMIT KB (1024 bytes) together.
# Usage: page_weight.sh SITE_FOLDER LIMIT_KB
set -euo pipefail
site=$1 limit=$2
total=0
for file in zorvatika.wasm zorvatika.js; do
  [ -s "$site/$file" ] || { echo "FAIL: no $site/$file" >&2; exit 1; }
  bytes=$(gzip -9 -c "$site/$file" | wc -c)
  echo "$file: $(wc -c <"$site/$file") bytes, $bytes gzipped"
  total=$((total + bytes))
done
echo "together $total bytes gzipped ($((total * 10 / 1024 / 10)).$((total * 10 / 1024 % 10)) KB), at most $((limit * 1024))"
[ "$total" -le $((limit * 1024)) ] || { echo "FAIL: the page weighs more than $limit KB gzipped" >&2; exit 1; }
