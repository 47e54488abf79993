#!/usr/bin/env bash
# Runs every fuzz target (libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer),
# built with clang into build-fuzz/, starting from the rendered seed corpus and the kept
# regression cases.
#
#   scripts/fuzz.sh                 short bounded run, as CI does: FUZZ_SECONDS (60) per target
#   scripts/fuzz.sh --long [S]      long run: S seconds per target (default 3600), one job per core
#   scripts/fuzz.sh TARGET...       only these targets (position pad_colours grading converters)
#   FUZZ_ARGS="-flag=value ..."     further libFuzzer flags
#
# The corpus each target grows is kept in build-fuzz/fuzz/corpus/TARGET. A crash, hang (over
# 20 s for one input), leak or sanitizer report is written to build-fuzz/fuzz/artifacts/TARGET/
# and fails the run; once fixed, copy the file into tests/fuzz/regressions/TARGET/ so that every
# test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
parallel=()
if [ "${1:-}" = "--long" ]; then
  shift
  seconds=3600
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
  cores=$(nproc 2>/dev/null || echo 2)
  parallel=(-jobs="$cores" -workers="$cores")
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(position pad_colours grading converters)

scripts/setup.sh
dir=$(realpath -m "${FUZZ_BUILD_DIR:-build-fuzz}")
regressions=$PWD/tests/fuzz/regressions
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_SANITIZE=address,undefined \
  -DQORVEX_FUZZ=ON -DQORVEX_BUILD_JAVA=OFF >/dev/null
cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" --target fuzz_targets
"$dir"/bin/fuzz_seeds "$dir"/fuzz/seeds >/dev/null

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in "${targets[@]}"; do
  corpus=$dir/fuzz/corpus/$t
  artifacts=$dir/fuzz/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  echo "fuzz: $t for ${seconds}s"
  log=$dir/fuzz/$t.log
  # Parallel jobs write their logs (fuzz-N.log) into the working folder.
  if ! (cd "$dir/fuzz" && "$dir"/bin/fuzz_"$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
      -malloc_limit_mb=1024 "${parallel[@]}" ${FUZZ_ARGS:-} -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" "$dir"/fuzz/seeds/"$t" "$regressions/$t") >"$log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$log"
    tail -n 60 "$dir"/fuzz/fuzz-*.log 2>/dev/null || true
  fi
  grep -hE "^stat::(number_of_executed_units|peak_rss_mb)" "$log" "$dir"/fuzz/fuzz-*.log 2>/dev/null || true
  rm -f "$dir"/fuzz/fuzz-*.log
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $dir/fuzz/artifacts/)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
