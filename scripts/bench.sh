#!/usr/bin/env bash
# Builds and runs the benchmarks (build-bench/, the project's optimised RelWithDebInfo build),
# then prints each pass as a ratio to the floor of full-frame work and its peak resident memory
# as a multiple of the photo's size, against the targets; then the same with the allocator set
# as Android's behaves (every block above 1 MiB returned to the system when freed), against the
# floor of two swaps of the frame into kept buffers. Arguments go to both runs of qorvex_bench, e.g.
#   scripts/bench.sh --benchmark_filter=4032     only the large photos
#   scripts/bench.sh --no-peak                   skip the memory measurement
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_JAVA=OFF >/dev/null
cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" --target qorvex_bench
"$dir"/bin/qorvex_bench "$@"
echo
echo "With every block above 1 MiB returned to the system when freed:"
GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1048576 "$dir"/bin/qorvex_bench --fresh-pages "$@"
