#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the tests of every change: C++ unit tests (a test
# per suite), the end-to-end groups (a test per family, in parallel), the JVM tests and a short
# leak and growth check. The long gates of the same build (the 1,000-round leak soak, every case under
# valgrind; ctest label "long") run in CI after this (.ci/run), or by hand:
#   ctest --test-dir build -L long
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs" -LE long
