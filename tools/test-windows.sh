#!/usr/bin/env bash
# Cross-builds the core library and every test that needs no Qt for 64-bit Windows with
# mingw-w64 (GoogleTest built from Debian's source with the same toolchain) and runs them under
# Wine, headless, in a throw-away Wine prefix. There the file layer uses "\" paths and the
# file system's own letter-case rules.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
install_missing cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix wine wine64 googletest

build="${TEVARIS_BUILD_DIR:-build/windows}"
toolchain="$PWD/cmake/mingw-w64-x86_64.cmake"
prefix="$(realpath -m "$build")/gtest-prefix"

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer dialogs
export WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/tevaris-wine.XXXXXX")"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
wineboot --init >/dev/null 2>&1 || true
wineserver -w 2>/dev/null || true

# GoogleTest from /usr/src/googletest, with the same toolchain, in a tree of its own.
if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF -Dgtest_force_shared_crt=ON >/dev/null
  cmake --build "$build/googletest"
  cmake --install "$build/googletest" >/dev/null
fi

cmake -S . -B "$build/tevaris" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTEVARIS_MINGW_PREFIX="$prefix" \
  -DGTest_DIR="$prefix/lib/cmake/GTest" -DTEVARIS_BUILD_GUI=OFF >/dev/null
cmake --build "$build/tevaris"
ctest --test-dir "$build/tevaris" --output-on-failure -j "$(nproc)"
