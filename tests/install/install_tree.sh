#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives the two programs, a valid desktop
# entry, the icons at every size, and a manual page that man renders with the
# options, the keys and the replay language; `cpack -G DEB` makes a package of
# the same tree that depends on SDL2 and libpng.
#
# Usage: install_tree.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/zorvatika-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate man dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"

# The programs run from the prefix.
[ "$("$prefix/bin/zorvatika" --version)" = "zorvatika 1.2" ] || fail "the installed zorvatika does not run"
"$prefix/bin/zorvatika-replay" --help | grep -q "^usage: zorvatika-replay" || fail "the installed replay tool does not run"

# The desktop entry: valid, in both categories, starting what is installed with its icon.
entry=$prefix/share/applications/zorvatika.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
! grep -Eq 'error|warning' "$work/validate" || fail "desktop-file-validate: $(cat "$work/validate")"
grep -qx 'Categories=Graphics;Education;' "$entry" || fail "the entry's categories: $(grep Categories "$entry")"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry") icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$prefix/bin/$exec_name" ] || fail "the entry starts '$exec_name', which is not installed"

# The icons: a PNG of its own size in each hicolor folder.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8}'; }
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is no PNG"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

# The manual page, zorvatika(6): rendered without a warning, with what it must tell.
page=$prefix/share/man/man6/zorvatika.6.gz
[ -f "$page" ] || fail "no manual page in man6"
MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/page.err" || fail "man -l failed: $(cat "$work/page.err")"
[ ! -s "$work/page.err" ] || fail "man -l warned: $(cat "$work/page.err")"
head -n 1 "$work/page" | grep -q '^ZORVATIKA(6)' || fail "the page is not zorvatika(6): $(head -n 1 "$work/page")"
grep -q '@ZORVATIKA' "$work/page" && fail "the version was not filled in"
for text in NAME SYNOPSIS OPTIONS KEYS "THE REPLAY TOOL" "EXIT STATUS" \
  --scale --fullscreen --capture-dir --record --help --version --seed --clock --out \
  Ctrl+F5 Alt+Enter Ctrl+Break "one more key" Esc \
  "move X Y" "drag X1 Y1 X2 Y2" "type TEXT" "key NAME" "wait SECONDS" "shot FILE.png" "dump FILE.json" expect-exit; do
  grep -q -- "$text" "$work/page" || fail "the manual page does not tell of '$text'"
done

# man zorvatika-replay finds the same page.
MANWIDTH=80 man -M "$prefix/share/man" 6 zorvatika-replay >"$work/replay-page" 2>"$work/page.err" ||
  fail "man zorvatika-replay: $(cat "$work/page.err")"
cmp -s "$work/page" "$work/replay-page" || fail "man zorvatika-replay shows another page"

# The Debian package: the same tree under /usr, and the libraries it needs.
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack -G DEB: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/zorvatika_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no .deb: $(cat "$work/cpack.log")"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libsdl2-2\.0-0' <<<"$depends" && grep -q 'libpng16-16' <<<"$depends" || fail "the package depends on: $depends"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for file in ./usr/bin/zorvatika ./usr/bin/zorvatika-replay ./usr/share/applications/zorvatika.desktop \
  ./usr/share/icons/hicolor/48x48/apps/zorvatika.png ./usr/share/man/man6/zorvatika.6.gz \
  ./usr/share/man/man6/zorvatika-replay.6.gz; do
  grep -qx -- "$file" "$work/contents" || fail "the package lacks $file"
done
echo "installed tree and package checked"
