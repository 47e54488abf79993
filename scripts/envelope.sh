#!/usr/bin/env bash
# Measures the operating envelope of every locator (not part of the tests): each camera factor
# swept alone per family at 1920x1080 and 4032x3024, one sweep process per core taking the next
# series as one ends, then docs/envelope.md and one plot per family (docs/envelope/FAMILY.svg,
# drawn by gnuplot). Arguments go to every sweep process, e.g. `--family eleven-pad --photos 5`
# for a quick look (which writes docs/ from that partial sweep: do not commit it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build --target envelope -j"$(nproc)" >/dev/null

jobs=$(nproc 2>/dev/null || echo 2)
out=build/envelope
rm -rf "$out"
mkdir -p "$out"
start=$SECONDS
# sweep KIND: one process per core takes the next job of that kind as one ends.
sweep() {
  local running=0
  for job in $(build/bin/envelope series --jobs "$1" "${@:2}"); do
    if ((running == jobs)); then
      wait -n
      running=$((running - 1))
    fi
    build/bin/envelope run --series "$job" --unchanged "$out/unchanged.lines" "${@:2}" >"$out/$1$job.tsv" &
    running=$((running + 1))
  done
  for ((; running > 0; running--)); do wait -n; done
}
# The unchanged photos of each family and size first: the series whose first step leaves a
# photo unchanged read how it went from their lines.
sweep unchanged "$@"
cat "$out"/unchanged*.tsv >"$out/unchanged.lines" 2>/dev/null || true
sweep series "$@"
# The shell's own times, then its children's (times in a pipeline would report a subshell's).
times >"$out/times"
echo "envelope: swept in $((SECONDS - start)) s on $jobs cores; processor time of the sweep (user, system): $(tail -1 "$out/times")"

build/bin/envelope report --docs docs "$out"/*.tsv
(cd docs/envelope && for plot in *.gp; do gnuplot "$plot"; done)
echo "envelope: plots in docs/envelope/"
