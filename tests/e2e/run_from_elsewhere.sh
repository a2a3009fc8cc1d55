# ./run started from another folder: the program runs there, so a relative
# --open and --record mean files of that folder (and --open NAME an example) and Ctrl+F5 and Ctrl+F6 save
# there (a relative --capture-dir below it), while the build happens in the
# checkout. ./run is copied into a checkout of links (its scripts, the program
# under test as its build), with a cmake on PATH that only notes where it ran.
source "$(dirname "$0")/lib.sh" "$@"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
checkout=$E2E_WORK/checkout here=$E2E_WORK/here
mkdir -p "$checkout/build/release/app" "$here" "$E2E_WORK/bin"
cp "$source_dir/run" "$checkout/run"
ln -s "$source_dir/scripts" "$checkout/scripts"
ln -s "$(cd "$(dirname "$E2E_PROGRAM")" && pwd)/$(basename "$E2E_PROGRAM")" "$checkout/build/release/app/zorvatika"
printf '#!/bin/sh\necho "$PWD: $*" >>"%s"\n' "$E2E_WORK/cmake.log" >"$E2E_WORK/bin/cmake"
# Every package counts as installed: the test installs nothing.
printf '#!/bin/sh\necho "install ok installed"\n' >"$E2E_WORK/bin/dpkg-query"
chmod +x "$E2E_WORK/bin/cmake" "$E2E_WORK/bin/dpkg-query"
cp "$source_dir/docs/examples/koch.svg" "$here/snow.svg"
start_xvfb

cd "$here" || fail "no folder $here"
E2E_PROGRAM=../checkout/run
PATH="$E2E_WORK/bin:$PATH" start_program --scale 1 --open snow.svg --record session.txt
grep -q "opened snow.svg (a drawing)" "$E2E_WORK/stderr" || fail "snow.svg was not opened: $(cat "$E2E_WORK/stderr")"
[ -s "$E2E_WORK/cmake.log" ] && ! grep -v "^$checkout: " "$E2E_WORK/cmake.log" ||
  fail "cmake ran elsewhere than in the checkout: $(cat "$E2E_WORK/cmake.log")"
grep -q -- "--build --preset release --target zorvatika " "$E2E_WORK/cmake.log" || fail "./run built no window"
park
keys ctrl+F5
keys ctrl+F6
both_saved() { [ "$(grep -c -E '^(\./)?zorvatika-[0-9]{8}-[0-9]{6}\.(png|svg)$' "$E2E_WORK/stdout")" -eq 2 ]; }
wait_for 5 "the picture and the drawing named on stdout" both_saved
for kind in png svg; do
  name=$(grep "\.$kind\$" "$E2E_WORK/stdout")
  [ -s "$here/$name" ] || fail "the $kind is not in the folder ./run was started from"
done
kill "$PROGRAM_PID"
wait_exit 5
head -n 1 "$here/session.txt" | grep -q '^# zorvatika-replay ' || fail "no recording in the folder ./run was started from"
[ -z "$(find "$checkout" -newer "$checkout/run" -type f)" ] ||
  fail "files written in the checkout: $(find "$checkout" -newer "$checkout/run" -type f)"

# An example by its name, which the build puts where the program finds it; a
# relative --capture-dir is below the folder too.
mkdir -p "$here/shots"
PATH="$E2E_WORK/bin:$PATH" start_program --scale 1 --open koch --capture-dir shots
grep -q "opened /.*/share/zorvatika/examples/koch.svg (a drawing)" "$E2E_WORK/stderr" ||
  fail "the example koch was not opened: $(cat "$E2E_WORK/stderr")"
park
keys ctrl+F5
one_saved() { grep -q -E '^(\./)?shots/zorvatika-[0-9]{8}-[0-9]{6}\.png$' "$E2E_WORK/stdout"; }
wait_for 5 "the picture named on stdout" one_saved
[ -s "$here/$(grep '\.png$' "$E2E_WORK/stdout")" ] || fail "the picture is not in shots/ of the folder"
kill "$PROGRAM_PID"
wait_exit 5
echo "PASS"
