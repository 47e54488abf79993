#!/usr/bin/env bash
# Installs, only when missing, what the arm64 build needs besides the host packages: Debian's
# aarch64 cross compiler, the user-mode emulator and the arm64 image-library and GoogleTest
# packages (multiarch). Quick when everything is present: no apt call.
#
# The arm64 image-codec library cannot be installed beside the host's: it needs libgdal32 and
# four more packages that exist for one architecture at a time, so installing them would remove
# the host's image codecs. Those six are unpacked into $QORVEX_ARM64_EXTRA (default
# /opt/qorvex-arm64) instead; their other dependencies are ordinary multiarch packages. The
# codec headers are the host package's (the same for every architecture).
set -euo pipefail
cd "$(dirname "$0")/.."

extra=${QORVEX_ARM64_EXTRA:-/opt/qorvex-arm64}
unpacked=(libopencv-imgcodecs406 libgdal32 gdal-plugins libarmadillo11 libhdf4-0-alt libogdi4.1)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
# setup.sh updates the package lists when it installs anything.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $SUDO dpkg --add-architecture arm64
fi

scripts/setup.sh \
  g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user \
  libopencv-core-dev:arm64 libopencv-imgproc-dev:arm64 libgtest-dev:arm64

stamp=$extra/.packages
if [ -f "$stamp" ]; then
  exit 0
fi
echo "setup-arm64: unpacking ${unpacked[*]} (arm64) into $extra" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
arm64=("${unpacked[@]/%/:arm64}")
# Their dependencies, except each other and arch-independent data (given as <virtual>).
deps=$(apt-cache depends --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
         --no-enhances "${arm64[@]}" |
       sed -nE 's/^ +\|?Depends: ([^< ]+:arm64)$/\1/p' | sort -u |
       grep -vxF -f <(printf '%s\n' "${arm64[@]}") || true)
# shellcheck disable=SC2086
scripts/setup.sh $deps

debs=$(mktemp -d)
trap 'rm -rf "$debs"' EXIT
# Into a private folder, so as this user rather than apt's own.
(cd "$debs" && apt-get download -qq -o APT::Sandbox::User="$(id -un)" "${arm64[@]}")
$SUDO mkdir -p "$extra"
for deb in "$debs"/*.deb; do
  $SUDO dpkg-deb -x "$deb" "$extra"
done
ls "$debs" | $SUDO tee "$stamp" >/dev/null
