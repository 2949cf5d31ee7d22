#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
install_missing g++ cmake ninja-build libgtest-dev googletest qt6-base-dev fonts-wine fonts-liberation

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j "$(nproc)"

# Benchmarks, fuzzing, sanitizers and Windows; each script also runs alone (see README).
timed() {
  local start=$SECONDS
  bash "$@"
  echo "== $* passed in $((SECONDS - start)) s"
}
timed tools/test-sanitizers.sh
timed tools/fuzz.sh
timed tools/test-windows.sh
# Timings depend on the machine: CI prints the benchmark's targets but fails only on memory.
timed tools/bench.sh --report-only
