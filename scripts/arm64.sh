#!/usr/bin/env bash
# The arm64 run: sets up what is missing (scripts/setup-arm64.sh), cross-builds both libraries
# and the C++ tests for 64-bit ARM into build-arm64/, runs those tests under qemu's user-mode
# emulation, and compares the end-to-end results (paper type, result code, white-reference
# colour and every point of every case) with the host build's (build/), case by case, on the
# same photos: the host's run writes every photo it renders, the arm64 run reads them. See
# docs/android.md. ARM64_BUILD_DIR and HOST_BUILD_DIR choose other build directories.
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
# The reference right after, so that both builds have the same sources.
echo "== host end-to-end groups (the reference)"
[ -f "$host/CMakeCache.txt" ] || cmake -S . -B "$host" -DCMAKE_BUILD_TYPE="$type" >/dev/null
cmake --build "$host" -j"$jobs" --target e2e_tests

# For the record; ctest checks them (packaging.*: alignment and no fused multiply-add;
# binding.exports, zelmar.library_interface: the exports).
echo "== arm64 libraries"
for lib in "$arm"/lib/libQorvexInterface.so "$arm"/lib/libZelmar.so; do
  echo "$lib: $(aarch64-linux-gnu-readelf -hW "$lib" | sed -n 's/^ *Machine: *//p')"
  aarch64-linux-gnu-readelf -lW "$lib" | grep -E '^ +LOAD'
  echo "  $(aarch64-linux-gnu-nm -D --defined-only "$lib" | wc -l) exports"
done

# The end-to-end groups by their ctest names; ctest's arm64.e2e_selection holds the pattern to
# the tests of every build, and here to those of this one before the long run.
e2e=$(<tests/arm64/e2e-groups.regex)
echo "== arm64 end-to-end groups"
cmake -DBUILD_DIR="$arm" -P tests/arm64/CheckSelection.cmake
mapfile -t families < <(ctest --test-dir "$arm" -N -R "$e2e" | sed -n 's/^ *Test *#[0-9]*: //p')

status=0
arm_results=$(realpath "$arm")/e2e-results.txt
host_results=$(realpath "$host")/e2e-results.txt
rm -f "$arm_results" "$host_results"

photos=$(mktemp -d)
trap 'rm -rf "$photos"' EXIT
echo "== host end-to-end groups (their photos written for the arm64 run)"
QORVEX_E2E_PHOTOS=$photos QORVEX_E2E_RESULTS=$host_results "$host/bin/e2e_tests" || status=1

echo "== arm64 tests under qemu-aarch64"
ctest --test-dir "$arm" --output-on-failure -j"$jobs" -E "$e2e" || status=1

echo "== arm64 end-to-end groups under qemu-aarch64"
# A ctest run per family, $jobs at a time, each with a results file of its own (lines that two
# processes append to one file can interleave); their outputs follow in turn, verbose for the
# group table, only the test's own lines.
runs=$(mktemp -d)
trap 'rm -rf "$photos" "$runs"' EXIT
pids=()
for family in "${families[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run=$runs/${family//\//_}
  QORVEX_E2E_PHOTOS=$photos QORVEX_E2E_RESULTS=$run.results ctest --test-dir "$arm" --no-tests=error -R "^$family\$" -V >"$run.log" 2>&1 &
  pids+=("$!")
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for family in "${families[@]}"; do
  sed -n 's/^[0-9]\+: //p' "$runs/${family//\//_}.log"
done
cat "$runs"/*.results >"$arm_results" || status=1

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
