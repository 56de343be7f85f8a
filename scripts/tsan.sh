#!/usr/bin/env bash
# Builds the engine and its tests with the thread sanitizer and runs a short
# multi-thread benchmark and the thread and session tests. The only races
# allowed are the lock-free tables listed in tests/data/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_TSAN=ON -DQUARNEL_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan -j"$(nproc)" --target quarnel quarnel_tests
export TSAN_OPTIONS="suppressions=$PWD/tests/data/tsan.supp exitcode=66 second_deadlock_stack=1"
./build-tsan/quarnel bench 16 4 7 >/dev/null
./build-tsan/quarnel bench 16 8 6 >/dev/null
./build-tsan/quarnel_tests --gtest_brief=1 \
  --gtest_filter='ThreadPoolSession.*:ThreadLifecycle.*:SearchThreadObject.*:AutoResetEvent.*:TimedWait.*:GoSession.*:UciSession.*-GoSession.FastGame*:GoSession.ClockSearch*:GoSession.*BenchNodeCounts*'
