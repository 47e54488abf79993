#!/usr/bin/env bash
# Builds and runs the benchmarks (build-bench/, the project's optimised RelWithDebInfo build),
# then prints each pass as a ratio to the floor of full-frame work and its peak resident memory
# as a multiple of the photo's size, against the targets. Arguments go to qorvex_bench, e.g.
#   scripts/bench.sh --benchmark_filter=4032     only the large photos
#   scripts/bench.sh --no-peak                   skip the memory measurement
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_JAVA=OFF >/dev/null
cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" --target qorvex_bench
"$dir"/bin/qorvex_bench "$@"
