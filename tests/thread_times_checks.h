// The per-thread time report a program built with QUARNEL_THREAD_TIMES
// prints on standard error at exit, checked for any release whose thread
// layer keeps the ledger: one heading with the number of searches, a line
// for every thread of the pool, and the threads' own nodes adding up to the
// nodes the searches report. A plain build prints no report at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "search/thread_times.h"
#include "tests/engine_process.h"

// The number after "name " or ": " in a line ("thread times: 16 searches",
// "Nodes searched  : 448337"); -1 when the name is missing.
inline int64_t number_after(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name);
    if (at == std::string::npos) return -1;
    std::istringstream in(line.substr(at + name.size()));
    int64_t value = -1;
    in >> value;
    return value;
}

// `result` is a whole run of a bench on `threads` threads: a "bestmove"
// line for each search and "Nodes searched  : N" for all of them. Threads
// of a larger pool that was shrunk before the bench never worked and have
// no line.
inline void expect_thread_times_report(const EngineResult& result, int threads) {
    std::vector<std::string> lines = result.out_lines();
    for (const std::string& line : result.err_lines()) lines.push_back(line);

    int64_t searches = 0;
    for (const std::string& line : lines) searches += line.rfind("bestmove ", 0) == 0;
    int64_t bench_nodes = -1, thread_nodes = 0;
    int headings = 0;
    std::set<int> indices;
    for (const std::string& line : lines) {
        if (line.rfind("Nodes searched", 0) == 0) bench_nodes = number_after(line, ": ");
        if (line.rfind("thread times: ", 0) == 0) {
            ++headings;
            EXPECT_EQ(number_after(line, "thread times: "), searches) << line;
        }
        if (line.rfind("thread ", 0) == 0 && line.find(": searching ") != std::string::npos) {
            indices.insert(int(number_after(line, "thread ")));
            thread_nodes += number_after(line, " nodes ");
        }
    }
    ASSERT_GT(bench_nodes, 0) << "no bench total";
    ASSERT_GT(searches, 0);
    if constexpr (!THREAD_TIMES_ENABLED) {
        EXPECT_EQ(headings, 0) << "a plain build prints no thread times";
        EXPECT_TRUE(indices.empty());
        return;
    }
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(int(indices.size()), threads);
    for (int i = 0; i < threads; ++i) EXPECT_TRUE(indices.count(i)) << "no line for thread " << i;
    // Every node is counted once, by the thread that searched it, however
    // the splits folded their nodes into their masters' boards.
    EXPECT_EQ(thread_nodes, bench_nodes);
}
