// The command loop beside a running search, checked end to end through the
// program under test: a command that cannot run beside a search ends it
// first, whatever its limits, and the loop never waits for a search that
// only "stop" could end. Each release's session test calls these with what
// it has: its benchmark's position count and its own commands.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/engine_process.h"
#include "tests/session_support.h"

namespace loop_checks {

// Long enough for a halted search and a whole command under the sanitizers
// on a loaded machine: a hang detector, not a speed test.
constexpr int HANG_MS = 30000;

// Searches that end only on "stop" or "ponderhit", or not within any test.
inline const char* const LONG_SEARCHES[] = {"go depth 60", "go infinite", "go ponder", "go mate 40",
                                            "go nodes 2000000000"};

// A command and the "bestmove" lines it brings, that of the search it ends
// first.
struct LoopCommand {
    std::string command;
    int bestmoves;
};

// The "bestmove" lines to come; false when one is missing after HANG_MS.
inline bool answers(Session& session, int bestmoves) {
    for (int i = 0; i < bestmoves; ++i)
        if (session.until_line("bestmove", HANG_MS).empty()) return false;
    return true;
}

// Each command that cannot run beside a search, sent while each kind of
// long search runs: the search answers "bestmove", the command runs (a
// "go" with its own "bestmove", "bench" with one per position), and an
// "isready" sent after them is answered with nothing else before it.
// `bench_positions` is the number of the release's built-in benchmark
// positions; `more` adds a release's own commands, each ending the search.
inline void commands_end_any_running_search(int bench_positions, std::initializer_list<const char*> more = {}) {
    std::vector<LoopCommand> commands = {
        {"go depth 1", 2},
        {"perft 1", 1},
        {"bench 16 1 1", 1 + bench_positions},
        {"setoption name Hash value 8", 1},
        {"setoption name Threads value 2", 1},
    };
    for (const char* command : more) commands.push_back({command, 1});
    for (const char* search : LONG_SEARCHES) {
        SCOPED_TRACE(search);
        Session session;
        for (const LoopCommand& c : commands) {
            SCOPED_TRACE(c.command);
            session.send(std::string("position startpos moves e2e4\n") + search + "\n");
            session.pause(200);
            for (const std::string& line : session.unread_lines())
                ASSERT_FALSE(starts_with(line, "bestmove")) << "the search ended by itself";
            session.send(c.command + "\n");
            ASSERT_TRUE(answers(session, c.bestmoves)) << "the loop waits for the search";
            session.send("isready\n");
            const std::vector<std::string> lines = session.until_line("readyok", HANG_MS);
            ASSERT_FALSE(lines.empty()) << "no readyok";
            EXPECT_EQ(count_prefix(lines, "bestmove"), 0);
        }
        EXPECT_EQ(session.quit(HANG_MS).exit_code, 0);
    }
}

}  // namespace loop_checks
