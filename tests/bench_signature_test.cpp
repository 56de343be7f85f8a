// The node count of the benchmark is the engine's signature: a change to
// move generation, ordering, evaluation or search shows up here first.
// A commit that changes these numbers says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/engine_process.h"

namespace {

// "bench": depth 13, the 37 built-in positions, one thread, 16 MB table.
constexpr uint64_t BENCH_SIGNATURE = 8918745;
// "bench 16 1 8": the same at depth 8, quick enough for every build.
constexpr uint64_t SHORT_BENCH_SIGNATURE = 369795;

uint64_t nodes_searched(const std::string& err) {
    const std::string label = "Nodes searched  : ";
    for (const std::string& line : lines_of(err))
        if (line.rfind(label, 0) == 0) return std::stoull(line.substr(label.size()));
    return 0;
}

uint64_t bench_nodes(const std::string& program, const std::vector<std::string>& words) {
    std::vector<std::string> arguments = {"bench"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    EngineProcess engine(arguments, "", program);
    EngineResult result = engine.finish(180000);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    return nodes_searched(result.err);
}

}  // namespace

TEST(BenchSignature, ShortBenchInBothBuilds) {
    EXPECT_EQ(bench_nodes(QUARNEL_PROGRAM, {"16", "1", "8"}), SHORT_BENCH_SIGNATURE);
    EXPECT_EQ(bench_nodes(QUARNEL_OTHER_PROGRAM, {"16", "1", "8"}), SHORT_BENCH_SIGNATURE);
}

TEST(BenchSignature, DefaultBench) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full benchmark is too slow under the sanitizers; the short one runs";
#endif
    EXPECT_EQ(bench_nodes(QUARNEL_PROGRAM, {}), BENCH_SIGNATURE);
}
