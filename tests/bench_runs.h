// The benchmark run in a fresh process of the program under test, for the
// signature tests of every release: "bench" with the given words on the
// command line, its "Nodes searched" total.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/session_support.h"

inline uint64_t fresh_bench_nodes(const std::vector<std::string>& words, const std::string& program = QUARNEL_PROGRAM) {
    std::vector<std::string> arguments = {"bench"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    EngineProcess engine(arguments, "", program);
    EngineResult result = engine.finish(180000);
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    return bench_nodes_searched(result.err);
}
