#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
install_missing g++ cmake ninja-build libgtest-dev googletest qt6-base-dev fonts-wine fonts-liberation

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j "$(nproc)"
