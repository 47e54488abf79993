#!/usr/bin/env bash
# Line coverage of the three locators and the dispatcher from the committed fuzz corpus: builds
# the position targets with clang's source-based coverage into build-coverage/ (replay drivers,
# no fuzzer, no sanitizer), replays tests/fuzz/corpus, the regression cases and the rendered
# seeds through them, and reports with llvm-cov. Fails when the lines covered fall below
# COVERAGE_MIN percent (85).
#
#   scripts/coverage.sh             the figure and one line per file
#   COVERAGE_HTML=DIR               also a browsable report in DIR
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=$(realpath -m "${COVERAGE_BUILD_DIR:-build-coverage}")
minimum=${COVERAGE_MIN:-85}
targets=(position position_files)
sources=(analysis/elevenpad analysis/drychem analysis/gold analysis/dispatch)
flags="-fprofile-instr-generate -fcoverage-mapping"
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_JAVA=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" --target fuzz_seeds "${targets[@]/#/fuzz_}"
LLVM_PROFILE_FILE=/dev/null "$dir"/bin/fuzz_seeds "$dir"/fuzz/seeds >/dev/null

profiles=$dir/coverage
rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
for t in "${targets[@]}"; do
  LLVM_PROFILE_FILE="$profiles/$t-%p.profraw" "$dir"/bin/fuzz_"$t" tests/fuzz/regressions/"$t" \
    "$dir"/fuzz/seeds/"$t" tests/fuzz/corpus/"$t" 2>/dev/null | tail -n 1
  # llvm-cov takes the first binary as such, the others after -object.
  [ ${#objects[@]} -eq 0 ] && objects=("$dir/bin/fuzz_$t") || objects+=(-object "$dir/bin/fuzz_$t")
done
llvm-profdata merge -sparse "$profiles"/*.profraw -o "$profiles/fuzz.profdata"
report=$(llvm-cov report -instr-profile "$profiles/fuzz.profdata" "${objects[@]}" "${sources[@]}")
echo "$report" | awk 'NR > 2 && $1 != "TOTAL" && $1 !~ /^-/ { print "  " $1 ": " $10 " of lines" }'
[ -z "${COVERAGE_HTML:-}" ] || llvm-cov show -format=html -output-dir="$COVERAGE_HTML" \
  -instr-profile "$profiles/fuzz.profdata" "${objects[@]}" "${sources[@]}"
total=$(echo "$report" | awk '$1 == "TOTAL" { print $10 }')
echo "coverage: ${total} of the lines of ${sources[*]} from the fuzz corpus (minimum ${minimum}%)"
awk -v t="${total%\%}" -v m="$minimum" 'BEGIN { exit !(t >= m) }'
