#!/usr/bin/env bash
# clang-tidy with the project's bug-finding checks (.clang-tidy) over every file the build
# compiles (build/compile_commands.json); any finding fails the run. Arguments go to
# run-clang-tidy (e.g. a pattern of files: scripts/tidy.sh analysis/gold).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -f build/compile_commands.json ] ||
  cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
run-clang-tidy -p build -j"$jobs" -quiet "$@"
