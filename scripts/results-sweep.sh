#!/usr/bin/env bash
# Measures the results a user is given (not part of the tests): every family's card with its
# pads painted at random known levels (colloidal gold with or without a test line), the flat,
# evenly lit photos and every camera factor's steps inside the location envelope
# (docs/envelope/edges.tsv) at 1920x1080 and 4032x3024, through the request pass and the reading
# chain; one process per core takes the next family and size as one ends. Then docs/results.md
# and its plots (docs/results/*.svg, drawn by gnuplot). JOBS=N sets the processes (default: the
# cores); arguments go to every sweep process, e.g. `--family eleven-pad --photos 1` for a quick
# look (which writes docs/ from that partial sweep: do not commit it), or `--seed 2` for other photos.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build --target results -j"$jobs" >/dev/null

out=build/results
rm -rf "$out"
mkdir -p "$out"
start=$SECONDS
running=0
for job in $(build/bin/results jobs "$@"); do
  if ((running == jobs)); then
    wait -n
    running=$((running - 1))
  fi
  build/bin/results run --job "$job" "$@" >"$out/job$job.tsv" &
  running=$((running + 1))
done
for ((; running > 0; running--)); do wait -n; done
wall=$((SECONDS - start))
# The shell's own times, then its children's: the sweep's processor time.
times >"$out/times"
read -r user system < <(tail -1 "$out/times" | sed 's/m/ /g; s/s//g' | awk '{ printf "%.0f %.0f\n", $1 * 60 + $2, $3 * 60 + $4 }')
how="scripts/results-sweep.sh${*:+ $*}: $wall s on $jobs processes, $((user + system)) s of processor time ($user user, $system system)"
echo "results: $how"

build/bin/results report --docs docs --how "$how" "$out"/job*.tsv
(cd docs/results && for plot in *.gp; do gnuplot "$plot"; done)
echo "results: docs/results.md, plots in docs/results/"
