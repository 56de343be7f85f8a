// The node count of the benchmark is the engine's signature: a change to
// move generation, ordering, evaluation or search shows up here first.
// A commit that changes these numbers says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/bench_runs.h"

namespace {

// "bench": depth 13, the 37 built-in positions, one thread, 16 MB table.
constexpr uint64_t BENCH_SIGNATURE = 8918745;
// "bench 16 1 8": the same at depth 8, quick enough for every build.
constexpr uint64_t SHORT_BENCH_SIGNATURE = 369795;

}  // namespace

TEST(BenchSignature, ShortBenchInBothBuilds) {
    EXPECT_EQ(fresh_bench_nodes({"16", "1", "8"}, QUARNEL_PROGRAM), SHORT_BENCH_SIGNATURE);
    EXPECT_EQ(fresh_bench_nodes({"16", "1", "8"}, QUARNEL_OTHER_PROGRAM), SHORT_BENCH_SIGNATURE);
}

TEST(BenchSignature, DefaultBench) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full benchmark is too slow under the sanitizers; the short one runs";
#endif
    EXPECT_EQ(fresh_bench_nodes({}, QUARNEL_PROGRAM), BENCH_SIGNATURE);
}
