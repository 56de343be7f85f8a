// The command loop beside a running search, checked end to end through the
// program under test: a command that cannot run beside a search ends it
// first, whatever its limits, and the loop never waits for a search that
// only "stop" could end; an evaluation weight option changed during a
// search neither ends it nor keeps the loop waiting, and the new weights
// count from the next search and the next "eval". Each release's session
// test calls these with what it has: its benchmark's position count, its
// own commands and its own weight options.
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

// A search given on the command line: one that only "stop" or "ponderhit"
// would end is halted once the line has run, as nothing could stop it any
// more, so the program answers once and ends; one under a depth limit runs
// to that depth first.
inline void command_line_searches_end() {
    for (const char* limit : {"infinite", "ponder"}) {
        SCOPED_TRACE(limit);
        const EngineResult r = run_engine("", {"go", limit}, "", HANG_MS);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(count_prefix(r.out_lines(), "bestmove"), 1);
    }
    const EngineResult r = run_engine("", {"go", "depth", "5"}, "", HANG_MS);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_GE(count_prefix(r.out_lines(), "info depth 5 "), 1);
    EXPECT_EQ(count_prefix(r.out_lines(), "bestmove"), 1);
}

// The weight options every release that has them names alike, each set to
// a value other than its default.
inline std::vector<std::string> weight_changes(std::initializer_list<const char*> more) {
    std::vector<std::string> changes = {
        "setoption name Space value 50",
        "setoption name Cowardice value 50",
        "setoption name Aggressiveness value 150",
        "setoption name Mobility (Endgame) value 0",
        "setoption name Passed Pawns (Endgame) value 150",
    };
    changes.insert(changes.end(), more.begin(), more.end());
    return changes;
}

// Weight options changed during a search that waits for "stop" (infinite,
// pondering) or runs for ever (a depth of 60): each is answered at once
// ("isready" right after it gets "readyok") and no "bestmove" comes until
// "stop", which then brings exactly one. `more` adds the release's own
// weight options (and "UCI_AnalyseMode" where it has it).
inline void weight_options_leave_a_running_search_alone(std::initializer_list<const char*> more = {}) {
    const std::vector<std::string> changes = weight_changes(more);
    for (const char* search : {"go infinite", "go ponder", "go depth 60"}) {
        SCOPED_TRACE(search);
        Session session;
        session.send(std::string("position startpos\n") + search + "\n");
        session.pause(200);
        for (const std::string& change : changes) {
            SCOPED_TRACE(change);
            session.send(change + "\nisready\n");
            const std::vector<std::string> lines = session.until_line("readyok", HANG_MS);
            ASSERT_FALSE(lines.empty()) << "the loop waits for the search";
            EXPECT_EQ(count_prefix(lines, "bestmove"), 0);
        }
        session.pause(200);
        for (const std::string& line : session.unread_lines()) EXPECT_FALSE(starts_with(line, "bestmove")) << line;
        const std::vector<std::string> stopped = session.until_bestmove("stop\n", HANG_MS);
        ASSERT_FALSE(stopped.empty());
        EXPECT_EQ(count_prefix(stopped, "bestmove"), 1);
        session.send("isready\n");
        EXPECT_EQ(count_prefix(session.until_line("readyok", HANG_MS), "bestmove"), 0);
        EXPECT_EQ(session.quit(HANG_MS).exit_code, 0);
    }
}

// The "eval" reports of a session's output: from the header row to the
// closing total line.
inline std::vector<std::string> evaluation_reports(const std::string& out) {
    std::vector<std::string> reports;
    std::string report;
    bool inside = false;
    for (const std::string& line : lines_of(out)) {
        if (line.find("Eval term") != std::string::npos) {
            inside = true;
            report.clear();
        }
        if (!inside) continue;
        report += line + "\n";
        if (starts_with(line, "Total ")) {
            reports.push_back(report);
            inside = false;
        }
    }
    return reports;
}

// A weight change made during a search counts from the next "eval" with no
// search running and from the next search: "eval" while the search still
// runs reports with the weights in force, the one after the search ended
// (here by "perft", which ends it) with the new weights, as a process
// given the change before anything else; a benchmark started after the
// search counts the nodes of that process's benchmark. `change` is a
// "setoption" line of a weight option that the report and the benchmark
// show.
inline void weights_changed_during_a_search_count_from_the_next_eval_and_search(const std::string& change) {
    const std::string position = "position fen r1b1r1k1/ppp2p2/2n3q1/3P3Q/8/2NB4/PPP2P2/R3R1K1 w - - 0 1\n";
    const EngineResult during =
        run_engine(position + "eval\ngo infinite\n" + change + "\neval\nperft 1\neval\n", {}, "", HANG_MS);
    const EngineResult first = run_engine(change + "\n" + position + "eval\n", {}, "", HANG_MS);
    ASSERT_FALSE(during.timed_out);
    ASSERT_FALSE(first.timed_out);
    const std::vector<std::string> reports = evaluation_reports(during.out);
    const std::vector<std::string> expected = evaluation_reports(first.out);
    ASSERT_EQ(reports.size(), 3u) << during.out;
    ASSERT_EQ(expected.size(), 1u) << first.out;
    EXPECT_EQ(reports[1], reports[0]);  // the search still runs on the weights it started with
    EXPECT_NE(reports[2], reports[0]);
    EXPECT_EQ(reports[2], expected[0]);

    const std::string bench = "bench 16 1 5\n";
    const EngineResult after = run_engine("go infinite\n" + change + "\nisready\n" + bench, {}, "", 4 * HANG_MS);
    const EngineResult given_first = run_engine(change + "\n" + bench, {}, "", 4 * HANG_MS);
    const EngineResult unchanged = run_engine(bench, {}, "", 4 * HANG_MS);
    ASSERT_FALSE(after.timed_out);
    ASSERT_FALSE(given_first.timed_out);
    ASSERT_FALSE(unchanged.timed_out);
    const uint64_t nodes = bench_nodes_searched(given_first.err);
    ASSERT_GT(nodes, 0u);
    EXPECT_NE(nodes, bench_nodes_searched(unchanged.err));  // the change weighs in the benchmark
    EXPECT_EQ(bench_nodes_searched(after.err), nodes);
}

}  // namespace loop_checks
