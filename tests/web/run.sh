#!/usr/bin/env bash
# Runs the browser tests against the replay tool in each engine, one after the
# other: Chromium and Firefox ESR headless (puppeteer-core), WebKitGTK on its
# own Xvfb display (WebKitWebDriver), all Debian's; the drivers come from the
# committed lock file. Each engine's TAP is followed by its name, version and
# summary, and a table of them closes the run.
# Usage: tests/web/run.sh [TEST_FILE...]   (default: every *.test.mjs here)
# ZORVATIKA_ENGINES="chromium firefox webkit" picks the engines.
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
status=0
summary=()
for engine in "${engines[@]}"; do
  name="$(version "$engine")"
  echo "# engine: $engine, ${name:-version unknown}"
  started=$SECONDS
  rc=0
  ZORVATIKA_ENGINE="$engine" node --test --test-concurrency=1 --test-reporter=tap "${files[@]}" \
    | tee "$log/$engine.tap" || rc=$?
  ((rc == 0)) || status=1
  line="$engine ($name): $(tally pass "$log/$engine.tap") passed, $(tally fail "$log/$engine.tap") failed, $(tally skipped "$log/$engine.tap") skipped in $((SECONDS - started)) s"
  echo "# $line"
  summary+=("$line")
done
echo "# browser tests by engine:"
printf '#   %s\n' "${summary[@]}"
exit $status
