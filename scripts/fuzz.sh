#!/usr/bin/env bash
# Runs every fuzz target (libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer),
# built with clang into build-sanitize/ (the sanitizer suite's build), starting from the committed
# corpus, the rendered seeds and the kept regression cases, and prints how many inputs a second
# each target ran.
#
#   scripts/fuzz.sh                 short bounded run, as CI does: FUZZ_SECONDS (60) per target
#   scripts/fuzz.sh --long [S]      long run: S seconds per target (default 3600), one job per core;
#                                   what it finds that covers more is merged into tests/fuzz/corpus/
#   scripts/fuzz.sh TARGET...       only these targets (position position_files capture pad_colours
#                                   grading converters)
#   FUZZ_ARGS="-flag=value ..."     further libFuzzer flags
#
# The corpus each target grows is kept in build-sanitize/fuzz/corpus/TARGET. A crash, hang (over
# 20 s for one input), leak or sanitizer report is written to build-sanitize/fuzz/artifacts/TARGET/
# and fails the run; once fixed, copy the file into tests/fuzz/regressions/TARGET/, named after
# what it exposed, so that every test run replays it.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
long=false
parallel=()
if [ "${1:-}" = "--long" ]; then
  shift
  long=true
  seconds=3600
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
  cores=$(nproc 2>/dev/null || echo 2)
  parallel=(-jobs="$cores" -workers="$cores")
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(position position_files capture pad_colours grading converters)

scripts/setup.sh
dir=$(realpath -m "${FUZZ_BUILD_DIR:-build-sanitize}")
tests=$PWD/tests/fuzz
scripts/configure-sanitized.sh "$dir"
cmake --build "$dir" -j"$(nproc 2>/dev/null || echo 2)" --target fuzz_targets
"$dir"/bin/fuzz_seeds "$dir"/fuzz/seeds >/dev/null

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in "${targets[@]}"; do
  corpus=$dir/fuzz/corpus/$t
  artifacts=$dir/fuzz/artifacts/$t
  mkdir -p "$corpus" "$artifacts" "$tests/corpus/$t"
  echo "fuzz: $t for ${seconds}s"
  log=$dir/fuzz/$t.log
  # Parallel jobs write their logs (fuzz-N.log) into the working folder. New inputs go to the
  # first folder only: the committed corpus changes only by the merge below.
  if ! (cd "$dir/fuzz" && "$dir"/bin/fuzz_"$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
      -malloc_limit_mb=1024 "${parallel[@]}" ${FUZZ_ARGS:-} -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" "$tests/corpus/$t" "$dir"/fuzz/seeds/"$t" "$tests/regressions/$t") >"$log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$log"
  fi
  job_logs=("$dir"/fuzz/fuzz-*.log)
  [ ${#job_logs[@]} -eq 0 ] || [ ${#failed[@]} -eq 0 ] || tail -n 60 "${job_logs[@]}"
  # "Done N runs in S second(s)", once per job: inputs a second of one job (one core). With
  # parallel jobs the main log repeats each job's log as it ends: only the jobs' own are counted.
  done_logs=("$log")
  [ ${#job_logs[@]} -eq 0 ] || done_logs=("${job_logs[@]}")
  awk -v t="$t" '/^Done [0-9]+ runs in [0-9]+ second/ { runs += $2; time += $5; jobs++ }
    END { if (jobs) printf "fuzz: %s: %d inputs, %.0f a second per job (%d jobs)\n", t, runs, runs / (time ? time : 1), jobs }' \
    "${done_logs[@]}"
  grep -hE "^stat::peak_rss_mb" "$log" "${job_logs[@]}" | sort -t: -k3 -n | tail -n 1 || true
  rm -f "${job_logs[@]}"
  if $long; then
    # Only inputs that reach an edge the committed corpus does not (hit counts aside): it stays
    # small, so that every build's tests and CI's short run replay it quickly.
    "$dir"/bin/fuzz_"$t" -merge=1 -use_counters=0 -timeout=20 -rss_limit_mb=3072 -artifact_prefix="$artifacts/" \
      "$tests/corpus/$t" "$corpus" >"$dir/fuzz/$t.merge.log" 2>&1 ||
      failed+=("$t-merge")
    echo "fuzz: $t: committed corpus now $(find "$tests/corpus/$t" -type f | wc -l) inputs"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (inputs in $dir/fuzz/artifacts/)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
