# Esc on the work screen asks whether to quit: No goes back with the element
# untouched, Yes plays the closing animation and ends the program with code 0.
source "$(dirname "$0")/lib.sh" "$@"
set -eo pipefail

cat > "$work/script" <<'EOF2'
drag 50 50 130 50
wait 0.1
type \e
wait 0.1
dump asking.json
type n
wait 0.1
dump declined.json
type \e
wait 0.1
type t
wait 1
expect-exit
dump ended.json
EOF2

"$replay" --seed 5 --out "$work" "$work/script"

python3 - "$work" <<'EOF2'
import sys
from replay_files import dumps

work = sys.argv[1]
asking, declined, ended = dumps(work, "asking", "declined", "ended")

vector = [{"x1": 50, "x2": 130, "y1": 50, "y2": 50}]
assert asking["elementVectors"] == vector, asking["elementVectors"]
assert asking["cursorVisible"], "the dialog's wait shows the cursor"
assert declined["elementCount"] == 1 and declined["elementVectors"] == vector, declined
assert declined["restartFlag"] == 0, declined["restartFlag"]
assert ended["elementCount"] == 1, ended["elementCount"]
print("quit asked, declined, then confirmed with exit code 0")
EOF2
