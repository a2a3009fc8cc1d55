#!/usr/bin/env bash
# Runs the browser tests: the page build in headless Chromium (Debian's), driven
# by puppeteer-core from the committed lock file, against the replay tool.
# Usage: tests/web/run.sh [TEST_FILE...]   (default: every *.test.mjs here)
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
exec node --test --test-concurrency=1 --test-reporter=tap "${files[@]}"
