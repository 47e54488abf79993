#!/usr/bin/env bash
# Formats every C++ file of the repository with clang-format (.clang-format, and calc/'s own for
# the grading library). With --check it changes nothing and fails naming each line that differs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  clang-format --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files as .clang-format lays them out"
else
  clang-format -i "${files[@]}"
fi
