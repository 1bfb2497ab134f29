#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite: the normal
# build (with the stricter warnings of QUORVANE_PEDANTIC as errors), the same
# tests under AddressSanitizer + UndefinedBehaviorSanitizer, the engine,
# display and command-line tests under ThreadSanitizer, a bounded run of every
# list-file and record fuzzer, and the Debian packages built and checked.
# QUORVANE_QUICK=1 runs the normal build only (for a quick look while coding).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_WERROR=ON -DQUORVANE_PEDANTIC=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

[ "${QUORVANE_QUICK:-0}" = 1 ] && exit 0

echo "== sanitizer build and test"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== thread sanitizer build and test (engine, display and the command-line tool)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_SANITIZE_THREAD=ON -DQUORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$jobs" --target engine_tests display_tests cli_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
build-tsan/tests/engine_tests --gtest_brief=1
build-tsan/tests/display_tests --gtest_brief=1
# The tool runs as a child of its tests: a race it meets ends it with the
# report on its standard error, which fails the test.
build-tsan/tests/cli_tests --gtest_brief=1

echo "== fuzzers"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVANE_BUILD_FUZZERS=ON -DQUORVANE_GUI=OFF -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  echo "-- $name"
  "$fuzzer" -max_total_time="${QUORVANE_FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rm -rf "$work"
done
echo "== Debian packages"
bash tests/packaging/deb-check.sh
echo "== all tests passed"
