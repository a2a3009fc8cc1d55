#!/usr/bin/env bash
# Runs the browser tests against the replay tool in each engine: Chromium and
# Firefox ESR headless (puppeteer-core), WebKitGTK on its own Xvfb display
# (WebKitWebDriver), all Debian's; the drivers come from the committed lock
# file. Each engine's TAP is followed by its name, version and summary, and a
# table of them closes the run.
# Usage: tests/web/run.sh [TEST_FILE...]   (default: every *.test.mjs here, after
# the harness's own tests in harness/)
# ZORVATIKA_ENGINES="chromium firefox webkit" picks the engines. With 8 cores or
# more they run side by side (their TAP still printed one engine after the
# other); with fewer, one after the other, as the tests time drags and
# animations. ZORVATIKA_SIDE_BY_SIDE=1 or 0 decides instead.
# A watchdog bounds each engine's run to ZORVATIKA_WATCHDOG seconds (600): past
# it, the run is ended with everything its tests started, and fails with a line
# naming the test it was in. What the tests start (lib/lifetimes.mjs) is written
# down in the engine's run folder; whatever is left of it when the run ends is
# ended then, and fails the run too.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cd "$here"
# Install from the lock file only when it changed since the last install.
if ! cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock
fi
export ZORVATIKA_SITE="${ZORVATIKA_SITE:-$root/build/web/site}"
export ZORVATIKA_REPLAY="${ZORVATIKA_REPLAY:-$root/build/release/tools/zorvatika-replay}"
for needed in "$ZORVATIKA_SITE/index.html" "$ZORVATIKA_SITE/zorvatika.html" "$ZORVATIKA_REPLAY"; do
  [ -e "$needed" ] || { echo "missing $needed: build the page and the replay tool first" >&2; exit 2; }
done
if (($#)); then files=("$@"); else files=(*.test.mjs); fi
read -r -a engines <<<"${ZORVATIKA_ENGINES:-chromium firefox webkit}"

version() {
  case "$1" in
    chromium) "${CHROMIUM:-chromium}" --version 2>/dev/null | head -1 ;;
    firefox) "${FIREFOX:-firefox-esr}" --version 2>/dev/null | head -1 ;;
    webkit) echo "WebKitGTK $(dpkg-query -W -f='${Version}' libwebkit2gtk-4.1-0 2>/dev/null) (MiniBrowser through WebKitWebDriver)" ;;
  esac
}

# A TAP summary's count, as "# pass 12".
tally() { sed -n "s/^# $1 \([0-9]*\)$/\1/p" "$2" | tail -1; }

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
side_by_side="${ZORVATIKA_SIDE_BY_SIDE:-$(($(nproc) >= 8 ? 1 : 0))}"
watchdog="${ZORVATIKA_WATCHDOG:-600}"

# Kills every process in the groups (or sessions) that a run's tests wrote down
# and did not end; prints their names.
end_groups() {
  local dir="$1/groups" file stat rest
  local -A ids=()
  local -a fields
  for file in "$dir"/*; do
    [ -e "$file" ] || continue
    ids[${file##*/}]=1
    echo "$(cat "$file")"
  done
  ((${#ids[@]})) || return 0
  for stat in /proc/[0-9]*/stat; do
    { read -r rest <"$stat"; } 2>/dev/null || continue
    read -r -a fields <<<"${rest##*) }"
    if [ "${fields[0]}" != Z ] && [[ -n "${ids[${fields[2]}]:-}" || -n "${ids[${fields[3]}]:-}" ]]; then
      kill -KILL "${stat//[^0-9]/}" 2>/dev/null || true
    fi
  done
  rm -f "$dir"/*
}

# Ends a run's node processes (its test runner leads their group): asked
# first, so that each test process ends what it started, then killed.
end_run() {
  local run=$1 pid
  pid=$(cat "$run/pid" 2>/dev/null) || return 0
  kill -TERM -- "-$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 -- "-$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || true
}

interrupted() {
  for run in "$log"/*.run; do
    [ -d "$run" ] || continue
    end_run "$run"
    end_groups "$run" >/dev/null
  done
  exit 130
}
trap interrupted INT TERM HUP

# One run of test files, NAME ENGINE SECONDS FILE...: its TAP into $log/NAME.tap,
# its exit code into .rc, its seconds into .time, what went wrong around the
# tests into .notes. SECONDS is its watchdog's.
run_tests() {
  local started=$SECONDS rc=0 run="$log/$1.run" pid left limit=$3
  mkdir -p "$run/groups"
  : >"$log/$1.notes"
  # In a session of its own: the whole run can be ended at once.
  ZORVATIKA_ENGINE="$2" ZORVATIKA_RUN_DIR="$run" setsid node --test --test-concurrency=1 --test-timeout=300000 \
    --test-reporter=tap "${@:4}" >"$log/$1.tap" 2>&1 </dev/null &
  pid=$!
  echo "$pid" >"$run/pid"
  while kill -0 "$pid" 2>/dev/null && ((SECONDS - started < limit)); do sleep 1; done
  if kill -0 "$pid" 2>/dev/null; then
    end_run "$run"
    echo "$1: the watchdog ended the run after $limit s, in $(cat "$run/current" 2>/dev/null || echo 'no test yet')" \
      >>"$log/$1.notes"
    rc=124
  fi
  wait "$pid" || rc=$?
  rm -f "$run/pid"
  left=$(end_groups "$run")
  if [ -n "$left" ]; then
    echo "$1: the tests left these running, ended now: $(echo "$left" | paste -sd ';' | sed 's/;/; /g')" >>"$log/$1.notes"
    ((rc)) || rc=1
  fi
  echo "$rc" >"$log/$1.rc"
  echo $((SECONDS - started)) >"$log/$1.time"
}

run_engine() { run_tests "$1" "$1" "$watchdog" "${files[@]}"; }

report_engine() {
  local name
  name="$(version "$1")"
  echo "# engine: $1, ${name:-version unknown}"
  cat "$log/$1.tap"
  sed 's/^/# /' "$log/$1.notes"
  if [ -n "$(tally pass "$log/$1.tap")" ]; then
    line="$1 ($name): $(tally pass "$log/$1.tap") passed, $(tally fail "$log/$1.tap") failed, $(tally skipped "$log/$1.tap") skipped in $(cat "$log/$1.time") s"
    retried=$(grep -c '^ *# retried after the engine lost the page' "$log/$1.tap" || true)
    ((retried == 0)) || line+=" ($retried tried again after the engine lost the page: see its TAP)"
  else
    line="$1 ($name): ended before its summary, in $(cat "$log/$1.time") s"
  fi
  echo "# $line"
  summary+=("$line")
  while read -r note; do summary+=("  $note"); done <"$log/$1.notes"
  [ "$(cat "$log/$1.rc")" = 0 ] || status=1
}

status=0
summary=()
started=$SECONDS
# The harness's own tests first (a few seconds; their watchdog 120): with a
# harness that leaks or hangs no engine's run would mean much.
if ((!$#)); then
  run_tests harness chromium 120 harness/*.test.mjs
  sed 's/^/# /' "$log/harness.notes"
  summary+=("harness: $(tally pass "$log/harness.tap") passed, $(tally fail "$log/harness.tap") failed in $(cat "$log/harness.time") s")
  echo "# ${summary[-1]}"
  if [ "$(cat "$log/harness.rc")" != 0 ]; then
    cat "$log/harness.tap"
    status=1
  fi
fi
if [ "$side_by_side" = 1 ]; then
  pids=()
  for engine in "${engines[@]}"; do run_engine "$engine" & pids+=($!); done
  wait "${pids[@]}" || true
  for engine in "${engines[@]}"; do report_engine "$engine"; done
else
  for engine in "${engines[@]}"; do run_engine "$engine"; report_engine "$engine"; done
fi
echo "# browser tests by engine ($([ "$side_by_side" = 1 ] && echo side by side || echo one after the other), $((SECONDS - started)) s in all):"
printf '#   %s\n' "${summary[@]}"
exit $status
