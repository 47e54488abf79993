#!/usr/bin/env bash
# The main job: sets up what is missing, builds, renders a sample photo of every strip family
# and locates them all in one batch (each with the type the app would request), writing the
# annotated images and an HTML report; the last line printed is the report's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
samples=build/samples
out=$PWD/build/demo
rm -rf "$samples" "$out"
mkdir -p "$samples"
build/bin/qorvex render --list | while read -r card type; do
  build/bin/qorvex render "$card" --out "$samples/$card.png" >/dev/null
  echo "$card.png --type $type" >> "$samples/photos.txt"
done
build/bin/qorvex locate --list "$samples/photos.txt" --draw --out "$out"
