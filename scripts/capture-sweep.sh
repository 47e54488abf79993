#!/usr/bin/env bash
# How well the capture check predicts the locators (not part of the tests), on two sets of
# photos: the tuning photos (the envelope's, from seeds of their own, at 1920 x 1080 and
# 4032 x 3024), on which its limits were read, and the validation photos of another generator
# configuration, which set none. Each photo goes through a request of its family, the full check
# and the pad confirmation of the pass; then docs/capture.md. One process per core (JOBS=N to
# set fewer). Arguments go to every sweep process, e.g. `--family eleven-pad` for a quick look
# (do not commit docs/ from that).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --build build --target capture_sweep -j"$jobs" >/dev/null

out=build/capture-sweep
rm -rf "$out"
mkdir -p "$out"
pids=()
for ((k = 0; k < jobs; ++k)); do
  (build/bin/capture_sweep run --photos 2 --shard "$k/$jobs" "$@" >"$out/tuning$k.tsv" &&
    build/bin/capture_sweep validate --photos 80 --shard "$k/$jobs" "$@" >"$out/validation$k.tsv") &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
build/bin/capture_sweep report --docs docs "$out"/tuning*.tsv "$out"/validation*.tsv
