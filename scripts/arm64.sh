#!/usr/bin/env bash
# The arm64 run: sets up what is missing (scripts/setup-arm64.sh), cross-builds both libraries
# and the C++ tests for 64-bit ARM into build-arm64/, runs those tests under qemu's user-mode
# emulation, and compares the end-to-end results (paper type, result code, white-reference
# colour and every point of every case) with the host build's (build/), case by case.
# ARM64_BUILD_DIR and HOST_BUILD_DIR choose other build directories.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-arm64.sh
jobs=$(nproc 2>/dev/null || echo 2)
arm=${ARM64_BUILD_DIR:-build-arm64}
host=${HOST_BUILD_DIR:-build}
type=${BUILD_TYPE:-RelWithDebInfo}

cmake -S . -B "$arm" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DQORVEX_BUILD_JAVA=OFF -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$arm" -j"$jobs"

# For the record; ctest checks them (packaging.*: alignment and no fused multiply-add;
# binding.exports, zelmar.library_interface: the exports).
echo "== arm64 libraries"
for lib in "$arm"/lib/libQorvexInterface.so "$arm"/lib/libZelmar.so; do
  echo "$lib: $(aarch64-linux-gnu-readelf -hW "$lib" | sed -n 's/^ *Machine: *//p')"
  aarch64-linux-gnu-readelf -lW "$lib" | grep -E '^ +LOAD'
  echo "  $(aarch64-linux-gnu-nm -D --defined-only "$lib" | wc -l) exports"
done

status=0
arm_results=$(realpath "$arm")/e2e-results.txt
host_results=$(realpath -m "$host")/e2e-results.txt
rm -f "$arm_results" "$host_results"

echo "== arm64 tests under qemu-aarch64"
ctest --test-dir "$arm" --output-on-failure -j"$jobs" -E '^EndToEnd\.' || status=1
echo "== arm64 end-to-end groups"
# Verbose for the group table; only the test's own lines.
QORVEX_E2E_RESULTS=$arm_results ctest --test-dir "$arm" -R '^EndToEnd\.' -V | sed -n 's/^[0-9]\+: //p' ||
  status=1

echo "== host end-to-end groups (the reference)"
[ -f "$host/CMakeCache.txt" ] || cmake -S . -B "$host" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$host" -j"$jobs" --target e2e_tests
QORVEX_E2E_RESULTS=$host_results "$host/bin/e2e_tests" || status=1

echo "== host and arm64 end-to-end results"
if [ ! -s "$host_results" ] || [ ! -s "$arm_results" ]; then
  echo "missing end-to-end results"
  status=1
elif diff -u <(sort "$host_results") <(sort "$arm_results"); then  # each group appends its lines
  echo "identical: $(wc -l <"$arm_results") cases, paper type, result code, white-reference colour and every point"
else
  echo "host and arm64 differ (lines above)"
  status=1
fi
exit $status
