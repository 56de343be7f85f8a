#!/usr/bin/env bash
# Builds the engines and their tests with the thread sanitizer and runs short
# multi-thread benchmarks and the thread and session tests of each program.
# The only races allowed are the lock-free tables listed in tests/data/tsan.supp.
# Each program's tests are split in shards, and all shards run side by side;
# the sessions that assert wall-clock bounds are left to the plain and
# address-sanitizer stages (the sanitizer slows a search several times).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_TSAN=ON -DQUARNEL_BENCHMARKS=OFF >/dev/null
cmake --build build-tsan -j"$(nproc)" --target quarnel quarnel-alt quarnel_tests quarnel-4 quarnel_4_tests \
  quarnel-tessel quarnel_tessel_tests quarnel-5 quarnel_5_tests quarnel-3 quarnel_3_tests
export TSAN_OPTIONS="suppressions=$PWD/tests/data/tsan.supp exitcode=66 second_deadlock_stack=1"
b=./build-tsan

release_6() {
  if [ "$1" = 0 ]; then
    $b/quarnel bench 16 4 7 >/dev/null
    $b/quarnel bench 16 8 6 >/dev/null
  fi
  GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$1 $b/quarnel_tests --gtest_brief=1 \
    --gtest_filter='ThreadPoolSession.*:ThreadLifecycle.*:SearchThreadObject.*:AutoResetEvent.*:TimedWait.*:GoSession.*:UciSession.*-GoSession.FastGame*:GoSession.ClockSearch*:GoSession.*BenchNodeCounts*:GoSession.MoveTime*:GoSession.NearlyEmptyClocks*'
}

release_4() {
  if [ "$1" = 0 ]; then
    $b/quarnel-4 bench 16 4 7 >/dev/null
    $b/quarnel-4 bench 16 8 9 >/dev/null
  fi
  GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$1 $b/quarnel_4_tests --gtest_brief=1 \
    --gtest_filter='R4GoSession.*:R4UciSession.*:R4Threads*:R4Split*-R4GoSession.FastGame*:R4GoSession.Clock*:R4GoSession.*NodeCounts*:R4GoSession.Progress*:R4GoSession.MoveTime*:R4GoSession.NearlyEmptyClocks*'
}

release_tessel() {
  if [ "$1" = 0 ]; then
    $b/quarnel-tessel bench 16 4 6 >/dev/null
    $b/quarnel-tessel bench 16 8 8 >/dev/null
  fi
  GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$1 $b/quarnel_tessel_tests --gtest_brief=1 \
    --gtest_filter='TesselGoSession.*:TesselUciSession.*:TesselThreads*:TesselSplit*:TesselClock*-TesselGoSession.FastGame*:TesselGoSession.TwoSecond*:TesselGoSession.MoveTime*:TesselGoSession.NearlyEmptyClocks*:TesselThreadsSession.ThePoolGrows*'
}

release_5() {
  if [ "$1" = 0 ]; then
    $b/quarnel-5 bench 16 4 6 >/dev/null
    $b/quarnel-5 bench 16 8 8 >/dev/null
  fi
  GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$1 $b/quarnel_5_tests --gtest_brief=1 \
    --gtest_filter='R5Session.*:R5GoSession.*:R5EvaluateSession.WeightOption*:R5ThreadPool.*:R5ThreadsSession.*-R5GoSession.FastGame*:R5GoSession.*Clock*:R5GoSession.MoveTime*:R5GoSession.*NodeCounts*:R5ThreadsSession.ThreadsChanged*:R5ThreadsSession.QuitDuring*'
}

release_3() {
  if [ "$1" = 0 ]; then
    $b/quarnel-3 bench 16 4 6 >/dev/null
    $b/quarnel-3 bench 16 8 8 >/dev/null
  fi
  GTEST_TOTAL_SHARDS=$SHARDS GTEST_SHARD_INDEX=$1 $b/quarnel_3_tests --gtest_brief=1 \
    --gtest_filter='R3GoSession.*:R3Session.*:R3ThreadStart.*:R3ThreadObjects.*:R3ThreadPool.*:R3SplitHelpers.*:R3ThreadsSession.*-R3GoSession.FastGame*:R3GoSession.NodeTimeAndClock*:R3GoSession.NearlyEmptyClocks*:R3ThreadsSession.QuitDuring*'
}

# One program's tests in a row would take four minutes.
SHARDS=2
runs=()
for release in release_6 release_4 release_tessel release_5 release_3; do
  for ((shard = 0; shard < SHARDS; ++shard)); do runs+=("$release $shard"); done
done
pids=()
for run in "${runs[@]}"; do
  (set -e; $run) > "$b/${run// /_}.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!runs[@]}"; do
  log="$b/${runs[$i]// /_}.log"
  if wait "${pids[$i]}"; then status=passed; else status=FAILED; failed=1; fi
  echo "-- ${runs[$i]}: $status"
  if [ "$status" = passed ]; then tail -n 2 "$log"; else cat "$log"; fi
done
[ "$failed" = 0 ]
