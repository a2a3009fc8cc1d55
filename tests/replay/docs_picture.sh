# The README's picture is what the replay tool makes of docs/picture.txt today.
source "$(dirname "$0")/lib.sh" "$@"
docs="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../docs" && pwd)"

"$replay" --seed 1 --out . "$docs/picture.txt" 2>err.txt || fail "the picture's script: $(cat err.txt)"
python3 - "$docs/zorvatika.png" zorvatika.png <<'PY' || fail "docs/zorvatika.png is out of date: remake it with zorvatika-replay --seed 1 --out docs docs/picture.txt"
import sys
from replay_files import read_png
kept, made = (read_png(path) for path in sys.argv[1:])
sys.exit(0 if kept == made else 1)
PY
finish "the README's picture is current"
