#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, replays
# the seeds and the kept findings, then fuzzes each target for a short while (all in parallel).
# Any crash, leak, timeout or sanitizer report fails the script.
#
#   tools/fuzz.sh [seconds per target]    (default 60; TEVARIS_FUZZ_SECONDS works too)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
install_missing clang-14 libclang-rt-14-dev cmake ninja-build libgtest-dev googletest

seconds="${1:-${TEVARIS_FUZZ_SECONDS:-60}}"
build="${TEVARIS_BUILD_DIR:-build/fuzz}"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DTEVARIS_BUILD_GUI=OFF -DTEVARIS_BUILD_TESTS=OFF -DTEVARIS_BUILD_FUZZ=ON >/dev/null
targets=(line_reader number_text load compile)
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# The targets write their files to a temp folder; in memory when there is room (fsync is free there).
scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
export TMPDIR="$(mktemp -d "$scratch_parent/tevaris-fuzz.XXXXXX")"
trap 'rm -rf "$TMPDIR"' EXIT

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The seeds and every kept finding first: each must run clean.
for t in "${targets[@]}"; do
  mkdir -p "fuzz/regressions/$t"
  "$build/fuzz/fuzz_$t" -runs=0 "fuzz/corpus/$t" "fuzz/regressions/$t" >"$build/replay_$t.log" 2>&1 || {
    cat "$build/replay_$t.log"; echo "fuzz replay of $t FAILED"; exit 1; }
done
echo "fuzz replay: seeds and regressions run clean"

# Then each target fuzzes from a copy of its seeds; findings land in $build/findings/<target>/.
pids=()
for t in "${targets[@]}"; do
  rm -rf "$build/corpus/$t" "$build/findings/$t"
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  cp "fuzz/corpus/$t"/* "$build/corpus/$t/"
  dict=fuzz/simulator.dict
  [ "$t" = number_text ] && dict=fuzz/numbers.dict
  "$build/fuzz/fuzz_$t" "$build/corpus/$t" -dict="$dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=262144 -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "fuzz $t: clean, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$') runs"
  else
    failed=1
    tail -n 60 "$build/fuzz_$t.log"
    echo "fuzz $t FAILED; the input is in $build/findings/$t/ (keep it in fuzz/regressions/$t/ once fixed)"
  fi
done
exit "$failed"
