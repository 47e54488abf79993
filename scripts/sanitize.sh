#!/usr/bin/env bash
# The whole test suite again, built by clang with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (the build the fuzz targets use too): C++ unit tests, every third case of
# each end-to-end group, the fuzz regressions and seeds, the leak test under LeakSanitizer, and
# the JVM tests with the sanitizer runtime preloaded into the JVM.
# Any sanitizer report aborts the test that made it, so the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${SANITIZE_BUILD_DIR:-build-sanitize}
jobs=$(nproc 2>/dev/null || echo 2)
# allow_user_segv_handler: the JVM that some C++ tests embed handles its own faults.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:allow_user_segv_handler=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/leaks/lsan.supp
# Every third end-to-end case of each group: each group's code paths run instrumented, while the
# counts of passes are the plain build's to check (they took two thirds of this run's time).
export QORVEX_E2E_STRIDE=${QORVEX_E2E_STRIDE:-3}
scripts/configure-sanitized.sh "$dir"
cmake --build "$dir" -j"$jobs"
ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@"
