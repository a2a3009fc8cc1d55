#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives the two programs, a desktop entry
# and AppStream metainfo that their validators pass without a word, the icons
# at every size, two manual pages that man renders (the window's options and
# keys, the replay tool's options and language), the machine-readable copyright
# and the changelog, the examples; `cpack -G DEB` makes a package of the same tree that
# depends on SDL2 and libpng and that lintian passes without an error or a
# warning, its binaries hardened and stripped.
#
# Usage: install_tree.sh BUILD_DIR [unhardened]
# (unhardened: the sanitizer build, whose binaries carry no hardening flags)
set -uo pipefail
build=$1
hardened=true
[ "${2:-}" = unhardened ] && hardened=false
work=$(mktemp -d "${TMPDIR:-/tmp}/zorvatika-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli lintian man dpkg-deb dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"

# The programs run from the prefix.
[ "$("$prefix/bin/zorvatika" --version)" = "zorvatika 1.2" ] || fail "the installed zorvatika does not run"
"$prefix/bin/zorvatika-replay" --help | grep -q "^usage: zorvatika-replay" || fail "the installed replay tool does not run"
# The examples where --help says they are, each one a drawing the replay tool opens.
"$prefix/bin/zorvatika" --help | grep -qx "The examples are in $prefix/share/zorvatika/examples." ||
  fail "--help does not name the installed examples: $("$prefix/bin/zorvatika" --help | tail -n 1)"
[ "$(ls "$prefix"/share/zorvatika/examples/*.svg | wc -l)" -ge 8 ] || fail "fewer than 8 examples installed"
printf 'open %s\n' "$prefix/share/zorvatika/examples/koch.svg" >"$work/open.txt"
"$prefix/bin/zorvatika-replay" --out "$work" "$work/open.txt" >"$work/open.log" 2>&1 ||
  fail "the installed koch example does not open: $(cat "$work/open.log")"

# The desktop entry: valid without even a hint, in one main category, starting
# what is installed with its icon.
entry=$prefix/share/applications/zorvatika.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
[ ! -s "$work/validate" ] || fail "desktop-file-validate: $(cat "$work/validate")"
grep -qx 'Categories=Graphics;2DGraphics;' "$entry" || fail "the entry's categories: $(grep Categories "$entry")"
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

# The manual pages, zorvatika(6) and zorvatika-replay(6): each with its own
# NAME line, rendered without a warning, with what it must tell.
# check_page NAME TEXT...: the page rendered into $work/NAME.txt holds each TEXT.
check_page() {
  local name=$1 upper
  shift
  upper=$(tr a-z A-Z <<<"$name")
  local page=$prefix/share/man/man6/$name.6.gz
  [ -f "$page" ] || fail "no manual page $name.6.gz in man6"
  MANWIDTH=80 man --warnings -l "$page" >"$work/$name.txt" 2>"$work/page.err" || fail "man -l $name: $(cat "$work/page.err")"
  [ ! -s "$work/page.err" ] || fail "man -l $name warned: $(cat "$work/page.err")"
  head -n 1 "$work/$name.txt" | grep -q "^$upper(6)" || fail "the page is not $name(6): $(head -n 1 "$work/$name.txt")"
  grep -q '@ZORVATIKA' "$work/$name.txt" && fail "the version was not filled in $name(6)"
  grep -q 'Zorvatika 1\.2' "$work/$name.txt" || fail "$name(6) does not name the version"
  [ "$(sed -n '/^NAME$/{n;p;}' "$work/$name.txt" | awk '{print $1, $2}')" = "$name -" ] ||
    fail "the NAME line of $name(6): $(sed -n '/^NAME$/{n;p;}' "$work/$name.txt")"
  local text
  for text in "$@"; do
    grep -q -- "$text" "$work/$name.txt" || fail "$name(6) does not tell of '$text'"
  done
}
check_page zorvatika NAME SYNOPSIS OPTIONS KEYS RECORDING "EXIT STATUS" "SEE ALSO" zorvatika-replay\(6\) \
  --scale --fullscreen --capture-dir --record --open --help --version \
  Ctrl+F5 Alt+Enter Ctrl+Break "one more key" Esc SIGTERM SIGINT "symbolic link"
check_page zorvatika-replay NAME SYNOPSIS OPTIONS "THE SCRIPT LANGUAGE" "EXIT STATUS" "SEE ALSO" zorvatika\(6\) \
  --seed --clock --out \
  "move X Y" "drag X1 Y1 X2 Y2" "type TEXT" "key NAME" "wait SECONDS" "shot FILE.png" "dump FILE.json" expect-exit
# man finds both by name, once the prefix is on the manual path.
MANWIDTH=80 man -M "$prefix/share/man" 6 zorvatika-replay >"$work/by-name" 2>"$work/page.err" ||
  fail "man zorvatika-replay: $(cat "$work/page.err")"
cmp -s "$work/zorvatika-replay.txt" "$work/by-name" || fail "man zorvatika-replay shows another page"

# AppStream metainfo: valid, naming the installed desktop entry.
metainfo=$prefix/share/metainfo/org.example.zorvatika.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo in share/metainfo"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream")"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $(basename "$entry")"
grep -q '<release version="1\.2"' "$metainfo" || fail "the metainfo does not name the version"

# The papers: the machine-readable copyright with the project's licence and the
# font's notice, and the changelog whose first entry is this version.
doc=$prefix/share/doc/zorvatika
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright is not machine-readable: $(head -n 1 "$doc/copyright")"
for text in "^Files: \*$" "^License: Expat$" "^Files: platform/font8x16.cpp$" "^License: public-domain$" "public domain"; do
  grep -q "$text" "$doc/copyright" || fail "the copyright lacks '$text'"
done
zcat "$doc/changelog.gz" >"$work/changelog" || fail "the changelog is no gzip file"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)" = 1.2 ] ||
  fail "the changelog's version: $(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)"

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
  ./usr/share/man/man6/zorvatika-replay.6.gz ./usr/share/doc/zorvatika/copyright ./usr/share/doc/zorvatika/changelog.gz \
  ./usr/share/metainfo/org.example.zorvatika.metainfo.xml ./usr/share/zorvatika/examples/koch.svg \
  ./usr/share/zorvatika/examples/examples.tsv; do
  grep -qx -- "$file" "$work/contents" || fail "the package lacks $file"
done
# lintian: no error and no warning; and, among its notes, none on hardening.
lintian --display-info "$deb" >"$work/lintian" 2>"$work/lintian.err" || fail "lintian: $(cat "$work/lintian" "$work/lintian.err")"
pattern='^(E|W): '
$hardened && pattern="$pattern|hardening"
! grep -E "$pattern" "$work/lintian" || fail "lintian on the package: $(cat "$work/lintian")"
# The binaries are hardened: bound at start, read-only relocations, PIE, checked calls.
mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
for program in zorvatika zorvatika-replay; do
  binary=$work/unpacked/usr/bin/$program
  readelf -dlSW --dyn-syms "$binary" >"$work/elf" || fail "readelf $program"
  if $hardened; then
    grep -q 'FLAGS_1.*NOW.*PIE' "$work/elf" || fail "$program is not PIE bound at start"
    grep -q GNU_RELRO "$work/elf" || fail "$program has no read-only relocations"
    grep -q '__[a-z_]*_chk' "$work/elf" || fail "$program calls no checked functions"
  fi
  grep -q '\.debug_\|\.symtab' "$work/elf" && fail "$program is not stripped"
done

# Under umask 077 (a careful user's) the install and the package still give
# folders of 0755 and files everyone may read: the permissions are the rules',
# not the umask's. A folder that was there before (share, 0750 here) is the
# user's and keeps its mode.
strict=$work/strict
install -d -m 0755 "$strict" "$strict/prefix"
install -d -m 0750 "$strict/prefix/share"
(umask 077 && cmake --install "$build" --prefix "$strict/prefix" && cpack -G DEB -B "$strict/package" \
  --config "$build/CPackConfig.cmake") >"$strict/log" 2>&1 || fail "install and cpack under umask 077: $(cat "$strict/log")"
[ "$(stat -c %a "$strict/prefix/share")" = 750 ] || fail "the install made share, which was there, $(stat -c %a "$strict/prefix/share")"
# (share/doc/zorvatika among them, which others could not read.)
odd=$(find "$strict/prefix" \( \( -type d ! -perm 0755 ! -path "$strict/prefix/share" \) -o \
  \( -type f ! -perm 0644 ! -perm 0755 \) \) -printf '%m %P\n')
[ -z "$odd" ] || fail "under umask 077 the install made: $odd"
deb=$(ls "$strict"/package/zorvatika_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack under umask 077 made no .deb: $(cat "$strict/log")"
odd=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ {print $1, $6}')
[ -z "$odd" ] || fail "under umask 077 the package holds: $odd"
lintian "$deb" >"$work/lintian" 2>"$work/lintian.err" || fail "lintian: $(cat "$work/lintian" "$work/lintian.err")"
! grep -E '^(E|W): ' "$work/lintian" || fail "lintian on the package made under umask 077: $(cat "$work/lintian")"
echo "installed tree and package checked"
