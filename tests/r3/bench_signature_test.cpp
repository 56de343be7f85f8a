// The node count of quarnel-3's one-thread benchmark is its signature: a
// change to move generation, ordering, evaluation or search shows up here
// first. A commit that changes these numbers says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/bench_runs.h"

namespace {

// "bench": depth 12, the built-in positions, one thread, 32 MB table.
constexpr uint64_t R3_BENCH_SIGNATURE = 4360837;
// "bench 32 1 6": the same at depth 6.
constexpr uint64_t R3_SHORT_BENCH_SIGNATURE = 136448;

}  // namespace

TEST(R3BenchSignature, ShortBenchIsRepeatable) {
    const uint64_t first = fresh_bench_nodes({"32", "1", "6"});
    EXPECT_EQ(first, R3_SHORT_BENCH_SIGNATURE);
    EXPECT_EQ(fresh_bench_nodes({"32", "1", "6"}), first);
}

TEST(R3BenchSignature, DefaultBench) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full benchmark is too slow under the sanitizers; the short one runs";
#endif
    const uint64_t first = fresh_bench_nodes({});
    EXPECT_EQ(first, R3_BENCH_SIGNATURE);
    EXPECT_EQ(fresh_bench_nodes({}), first);
}
