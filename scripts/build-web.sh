#!/usr/bin/env bash
# Builds the page: the program in WebAssembly and its static folder,
# build/web/site (index.html, page.js, view.js, touch.js, save.js, zorvatika.js, zorvatika.wasm,
# the manifest, the icons, the service worker sw.js and the single page
# zorvatika.html). With --tests, the unit suites for node as well.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if [ "${1:-}" = "--tests" ]; then
  cmake --build build/web -j "$(nproc)"
else
  cmake --build build/web -j "$(nproc)" --target zorvatika_site
fi
