// The node count of quarnel-4's benchmark is its signature: a change to
// move generation, ordering, evaluation or search shows up here first.
// A commit that changes these numbers says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/bench_runs.h"

namespace {

// "bench": depth 12, the 16 built-in positions, one thread, 32 MB table.
constexpr uint64_t R4_BENCH_SIGNATURE = 4132374;
// "bench 32 1 6": the same at depth 6, quick enough for every build.
constexpr uint64_t R4_SHORT_BENCH_SIGNATURE = 131829;

}  // namespace

TEST(R4BenchSignature, ShortBench) { EXPECT_EQ(fresh_bench_nodes({"32", "1", "6"}), R4_SHORT_BENCH_SIGNATURE); }

TEST(R4BenchSignature, DefaultBench) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full benchmark is too slow under the sanitizers; the short one runs";
#endif
    EXPECT_EQ(fresh_bench_nodes({}), R4_BENCH_SIGNATURE);
}
