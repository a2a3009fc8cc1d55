#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer (AddressSanitizer
# and UndefinedBehaviorSanitizer too) and runs each for SECONDS (default 60).
# Work corpora live in build/fuzz/corpus/<target>, seeded from tests/fuzz/corpus;
# an input that fails is left in build/fuzz/findings/<target>/ and the script
# exits 1. Keep such an input under tests/fuzz/corpus/<target>/ once it is fixed:
# the ctest replay runs every kept input.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
cxx=${FUZZ_CXX:-clang++}
if ! command -v "$cxx" >/dev/null; then
  for v in 19 18 17 16 15 14; do
    if command -v "clang++-$v" >/dev/null; then cxx="clang++-$v"; break; fi
  done
fi
command -v "$cxx" >/dev/null || { echo "fuzz.sh: no clang++ found" >&2; exit 2; }

out=build/fuzz
mkdir -p "$out/obj"
flags=(-std=c++20 -O1 -g -Wall -Wextra -ffp-contract=off -I.
       -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
targets=(number_input script_parser screen_drawing save_put program)
sources=(platform/*.cpp hosts/script_format/script_parser.cpp hosts/script_format/script_reader.cpp
         hosts/script_format/virtual_clock.cpp
         hosts/script/headless_host.cpp hosts/common/start_options.cpp hosts/common/drawing_options.cpp core/state/*.cpp core/*.cpp engine/*.cpp
         editor/*.cpp ui/*.cpp
         tests/soak/program_checks.cpp)

# Compile the program's sources once, instrumented for coverage, in parallel;
# again when the source or any header changed since.
objects=()
for src in "${sources[@]}"; do objects+=("$out/obj/$(echo "$src" | tr / _).o"); done
stamp="$out/obj/.headers"
if [[ ! -f $stamp ]] || [[ -n $(find platform hosts core engine editor ui tests/soak tests/fuzz -name '*.h' -newer "$stamp" | head -1) ]]; then
  rm -f "$out"/obj/*.o
fi
touch "$stamp"
for src in "${sources[@]}"; do
  obj="$out/obj/$(echo "$src" | tr / _).o"
  if [[ ! -f $obj || $src -nt $obj ]]; then
    echo "$cxx ${flags[*]} -fsanitize=fuzzer-no-link -c $src -o $obj"
  fi
done | xargs -r -P "$(nproc)" -I{} sh -c '{}'
for t in "${targets[@]}"; do
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "tests/fuzz/fuzz_$t.cpp" "${objects[@]}" -o "$out/fuzz_$t"
done

status=0
passed=0
failed=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  findings="$out/findings/$t"
  mkdir -p "$corpus" "$findings"
  cp -n tests/fuzz/corpus/$t/* "$corpus/" 2>/dev/null || true
  log="$out/fuzz_$t.log"
  if "$out/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: $runs runs in ${seconds} s, no finding"
    passed=$((passed + 1))
  else
    echo "fuzz $t: FINDING, see $log and $findings/" >&2
    grep -m 20 -E 'ERROR|runtime error|check failed|SUMMARY|Test unit written' "$log" >&2 || tail -20 "$log" >&2
    status=1
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
