#!/usr/bin/env bash
# Builds the engines and their tests with the thread sanitizer and runs short
# multi-thread benchmarks and the thread and session tests of each program.
# The only races allowed are the lock-free tables listed in tests/data/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_TSAN=ON -DQUARNEL_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan -j"$(nproc)" --target quarnel quarnel-alt quarnel_tests quarnel-4 quarnel_4_tests \
  quarnel-tessel quarnel_tessel_tests quarnel-5 quarnel_5_tests quarnel-3 quarnel_3_tests
export TSAN_OPTIONS="suppressions=$PWD/tests/data/tsan.supp exitcode=66 second_deadlock_stack=1"

# Release "6 RC3"
./build-tsan/quarnel bench 16 4 7 >/dev/null
./build-tsan/quarnel bench 16 8 6 >/dev/null
./build-tsan/quarnel_tests --gtest_brief=1 \
  --gtest_filter='ThreadPoolSession.*:ThreadLifecycle.*:SearchThreadObject.*:AutoResetEvent.*:TimedWait.*:GoSession.*:UciSession.*-GoSession.FastGame*:GoSession.ClockSearch*:GoSession.*BenchNodeCounts*'

# Release "4"
./build-tsan/quarnel-4 bench 16 4 7 >/dev/null
./build-tsan/quarnel-4 bench 16 8 9 >/dev/null
./build-tsan/quarnel_4_tests --gtest_brief=1 \
  --gtest_filter='R4GoSession.*:R4UciSession.*:R4Threads*:R4Split*-R4GoSession.FastGame*:R4GoSession.Clock*:R4GoSession.*NodeCounts*:R4GoSession.Progress*:R4GoSession.MoveTime*'

# Releases "Tessel", "5" and "3": their searches split through the thread
# layers of releases 4 and 6 until their own exist.
for program in quarnel-tessel quarnel-5 quarnel-3; do
  ./build-tsan/$program bench 16 4 6 >/dev/null
done
./build-tsan/quarnel_tessel_tests --gtest_brief=1 --gtest_filter='TesselGoSession.*:TesselUciSession.*'
./build-tsan/quarnel_5_tests --gtest_brief=1 --gtest_filter='R5Session.*'
./build-tsan/quarnel_3_tests --gtest_brief=1 \
  --gtest_filter='R3GoSession.*:R3Session.*:R3ThreadStart.*-R3GoSession.FastGame*:R3GoSession.NodeTimeAndClock*'
