#!/usr/bin/env bash
# The main job: sets up what is missing, builds, renders a sample photo of every strip family
# and locates them all in one batch, writing the annotated images and an HTML report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
samples=build/samples
out=build/demo
rm -rf "$samples" "$out"
mkdir -p "$samples"
for card in $(build/bin/qorvex render --list); do
  build/bin/qorvex render "$card" --out "$samples/$card.png" >/dev/null
done
build/bin/qorvex locate "$samples"/*.png --draw --out "$out"
