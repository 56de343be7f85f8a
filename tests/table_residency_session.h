// Through the program: the transposition table's memory is resident by the
// time "readyok" answers, both for the table sized at start-up and for one
// sized by a "Hash" change. The process's resident memory is read from
// /proc after each "readyok": handing the start-up table back for a 1 MB
// one must free about the start-up table's size, and a large table must add
// about its own size. A table whose pages come only with the search's first
// writes moves neither figure.
//
// The bounds leave room for what a huge-page backing rounds up (a 1 MB
// table takes a whole 2 MB page) and for what else the process might touch
// meanwhile. For the programs whose table is a mapping of its own, which
// goes back to the system the moment it is released; an allocator that
// keeps freed blocks (the address sanitizer's quarantine) would hold the
// start-up table's pages.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/engine_process.h"

// The resident memory of a running process in kilobytes, -1 when unknown.
inline long resident_kilobytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0, resident = -1;
    statm >> size >> resident;
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

inline void expect_table_resident_at_readyok(int start_up_megabytes) {
    constexpr long MB = 1024;  // in kilobytes
    constexpr int LARGE_MEGABYTES = 128;
    EngineProcess engine;
    ASSERT_TRUE(engine.started());
    const std::string steps[] = {"isready\n", "setoption name Hash value 1\nisready\n",
                                 "setoption name Hash value " + std::to_string(LARGE_MEGABYTES) + "\nisready\n"};
    long resident[3];
    for (int i = 0; i < 3; ++i) {
        engine.send(steps[i]);
        // Generous: this waits for a reply, it does not time the fill.
        ASSERT_TRUE(engine.wait_for_line("readyok", 60000)) << steps[i];
        resident[i] = resident_kilobytes(engine.pid());
        ASSERT_GE(resident[i], 0);
    }
    engine.send("quit\n");
    EXPECT_EQ(engine.finish(60000).exit_code, 0);
    EXPECT_GE(resident[0] - resident[1], 3 * (start_up_megabytes - 1) * MB / 4)
        << "the start-up table was not resident at the first readyok";
    EXPECT_GE(resident[2] - resident[1], 3 * (LARGE_MEGABYTES - 1) * MB / 4)
        << "the table of a Hash change was not resident at its readyok";
}
