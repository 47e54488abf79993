#!/usr/bin/env bash
# How well the capture check predicts the locators (not part of the tests): the envelope's
# photos from seeds of their own through a request of their family and the full check, one
# process per core, then docs/capture.md. Arguments go to every sweep process, e.g.
# `--photos 2 --family eleven-pad` for a quick look (do not commit docs/ from that).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build --target capture_sweep -j"$(nproc)" >/dev/null

jobs=$(nproc 2>/dev/null || echo 2)
out=build/capture-sweep
rm -rf "$out"
mkdir -p "$out"
pids=()
for ((k = 0; k < jobs; ++k)); do
  build/bin/capture_sweep run --photos 3 --shard "$k/$jobs" "$@" >"$out/shard$k.tsv" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
build/bin/capture_sweep report --docs docs "$out"/shard*.tsv
