#!/usr/bin/env bash
# Runs the soak of the whole program for several seeds at once, in the release
# build: scripts/soak.sh [EVENTS] [SEED...] (default 1000000 events, seeds 1-4).
# Each seed's report goes to build/soak/seed-N.log; the script fails when one does.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-1000000}
shift || true
seeds=("$@")
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 3 4)
cmake --preset release >/dev/null
cmake --build --preset release --target zorvatika-soak >/dev/null
soak=$(find build/release -name zorvatika-soak -type f -perm -u+x | head -1)
mkdir -p build/soak
pids=()
for seed in "${seeds[@]}"; do
  "$soak" --events "$events" --seed "$seed" >"build/soak/seed-$seed.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    tail -1 "build/soak/seed-${seeds[$i]}.log"
  else
    echo "seed ${seeds[$i]} FAILED:" >&2
    cat "build/soak/seed-${seeds[$i]}.log" >&2
    status=1
  fi
done
exit $status
