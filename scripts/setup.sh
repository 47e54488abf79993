#!/usr/bin/env bash
# Installs, only when missing, the Debian packages the project builds and tests with.
# Quick when everything is present: one dpkg query, no apt call. Extra package names (such as
# NAME:arm64 for the arm64 build) may be given as arguments.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libopencv-core-dev libopencv-imgproc-dev libopencv-imgcodecs-dev
  libgtest-dev junit5
  nlohmann-json3-dev libkainjow-mustache-dev
  # the report page's browser test (tests/report): headless Chromium driven through WebDriver
  chromium chromium-driver python3-selenium
  # sanitizer, fuzzing, leak and benchmark runs (scripts/sanitize.sh, fuzz.sh, bench.sh), and
  # llvm-profdata and llvm-cov for the fuzz corpus's coverage (scripts/coverage.sh)
  clang libclang-rt-14-dev valgrind libbenchmark-dev llvm
  # static checks and formatting (scripts/tidy.sh, .clang-format)
  clang-tidy clang-format
  # the plots of the operating envelope (scripts/envelope.sh)
  gnuplot-nox
)
command -v javac >/dev/null 2>&1 || packages+=(default-jdk-headless)
packages+=("$@")
native=$(dpkg --print-architecture)

missing=()
for p in "${packages[@]}"; do
  # With a second architecture a plain name matches both; only this machine's (or all) counts.
  arch=$native
  [[ "$p" == *:* ]] && arch=${p##*:}
  status=$(dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$p" 2>/dev/null || true)
  grep -Eqx "installed ($arch|all)" <<<"$status" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
