#!/usr/bin/env bash
# Builds the benchmark in Release and runs it: the title scan, the load and the compile on saved
# flights of 1 000 to 1 000 000 lines (5 000 000 with --large) and their plans, against a scan and
# a copy of the same files in 64 KiB blocks. Fails when a target is missed; with --report-only a
# missed timing target is only printed.
#
#   tools/bench.sh [--sizes=1000,10000] [--large] [--dir=FOLDER] [--report-only] [Google Benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
install_missing g++ cmake ninja-build libbenchmark-dev

build="${TEVARIS_BUILD_DIR:-build/bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTEVARIS_BUILD_GUI=OFF \
  -DTEVARIS_BUILD_TESTS=OFF -DTEVARIS_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target tevaris_bench
"$build/bench/tevaris_bench" --benchmark_color=false "$@"
