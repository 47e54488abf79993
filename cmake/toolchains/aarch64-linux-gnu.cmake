# 64-bit ARM Linux with Debian's aarch64 cross compiler and the arm64 multiarch libraries, as
# scripts/setup-arm64.sh installs them. Programs built here run under qemu's user-mode
# emulation, so ctest runs the C++ tests as on the host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and CMake packages come from /usr/lib/aarch64-linux-gnu, never the host's directory.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The image codecs and the few libraries behind them that cannot be installed beside the host's
# are unpacked into a directory of their own (see scripts/setup-arm64.sh).
if(DEFINED ENV{QORVEX_ARM64_EXTRA})
  set(QORVEX_ARM64_EXTRA $ENV{QORVEX_ARM64_EXTRA})
else()
  set(QORVEX_ARM64_EXTRA /opt/qorvex-arm64)
endif()
set(_extra_libs ${QORVEX_ARM64_EXTRA}/usr/lib/aarch64-linux-gnu ${QORVEX_ARM64_EXTRA}/usr/lib)
set(OPENCV_imgcodecs_LIBRARY ${QORVEX_ARM64_EXTRA}/usr/lib/aarch64-linux-gnu/libopencv_imgcodecs.so.406
    CACHE FILEPATH "arm64 image codecs (no development package beside the host's)")
# The linker finds what those libraries need there; so does the loader under the emulator.
list(JOIN _extra_libs : _extra_path)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_extra_path}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_extra_path}")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -E LD_LIBRARY_PATH=${_extra_path})
