#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test (C++ unit tests, end-to-end photo
# tests and the JVM tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
