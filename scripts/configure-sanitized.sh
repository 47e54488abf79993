#!/usr/bin/env bash
# Configures the one clang build that both the sanitizer suite (scripts/sanitize.sh) and the fuzz
# targets (scripts/fuzz.sh) use: AddressSanitizer and UndefinedBehaviorSanitizer in every target,
# libFuzzer's coverage in everything the fuzz targets run. Sharing it saves CI a whole build.
#
#   scripts/configure-sanitized.sh DIR
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
# A tree configured with another compiler cannot switch: start it afresh.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:.*clang++" "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
# Line tables are all a sanitizer's or libFuzzer's report needs for file and line; full debug
# information made the build from scratch a sixth slower.
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_SANITIZE=address,undefined \
  -DQORVEX_FUZZ=ON -DQORVEX_BUILD_BENCH=OFF "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" >/dev/null
