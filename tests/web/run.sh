#!/usr/bin/env bash
# Runs the browser tests against the replay tool in each engine: Chromium and
# Firefox ESR headless (puppeteer-core), WebKitGTK on its own Xvfb display
# (WebKitWebDriver), all Debian's; the drivers come from the committed lock
# file. Each engine's TAP is followed by its name, version and summary, and a
# table of them closes the run.
# Usage: tests/web/run.sh [TEST_FILE...]   (default: every *.test.mjs here)
# ZORVATIKA_ENGINES="chromium firefox webkit" picks the engines. With 8 cores or
# more they run side by side (their TAP still printed one engine after the
# other); with fewer, one after the other, as the tests time drags and
# animations. ZORVATIKA_SIDE_BY_SIDE=1 or 0 decides instead.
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

# One engine's run: its TAP into $log/ENGINE.tap, its exit code into .rc, its
# seconds into .time.
run_engine() {
  local started=$SECONDS rc=0
  ZORVATIKA_ENGINE="$1" node --test --test-concurrency=1 --test-timeout=300000 --test-reporter=tap "${files[@]}" \
    >"$log/$1.tap" 2>&1 || rc=$?
  echo "$rc" >"$log/$1.rc"
  echo $((SECONDS - started)) >"$log/$1.time"
}

report_engine() {
  local name
  name="$(version "$1")"
  echo "# engine: $1, ${name:-version unknown}"
  cat "$log/$1.tap"
  line="$1 ($name): $(tally pass "$log/$1.tap") passed, $(tally fail "$log/$1.tap") failed, $(tally skipped "$log/$1.tap") skipped in $(cat "$log/$1.time") s"
  echo "# $line"
  summary+=("$line")
  [ "$(cat "$log/$1.rc")" = 0 ] || status=1
}

status=0
summary=()
started=$SECONDS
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
