// End-to-end "go" sessions piped through the built program: the info and
// bestmove lines, every limit, stop / ponderhit / quit during a search,
// deterministic node counts, the time budget, bad clock words, and short
// games between two engine processes refereed with the core move generator.
// Then the driver's pieces on their own: the exact "info" text, the draw
// scores, the weakened pick, the lines written into the table, the ponder
// move and the limit check of the clock thread.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board_support.h"
#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "engine_process.h"
#include "protocol/move_text.h"
#include "protocol/options.h"
#include "protocol/uci.h"
#include "search/clock_check.h"
#include "search/hash_table.h"
#include "search/search_driver.h"
#include "search/search_state.h"
#include "search/sync.h"
#include "search/threads.h"
#include "search/time_budget.h"
#include "tests/engine_tables.h"
#include "tests/go_session_checks.h"
#include "tests/loop_session_checks.h"
#include "tests/driver_checks.h"
#include "tests/driver_support.h"
#include "tests/output_capture.h"
#include "tests/refereed_game.h"
#include "tests/session_support.h"

namespace {

using Clock = SessionClock;

// The sibling build of the program under test: quarnel-alt beside quarnel
// and the other way round.
std::string other_program() {
    std::string path = QUARNEL_PROGRAM;
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = path.substr(dir.size());
    return dir + (name == "quarnel" ? "quarnel-alt" : "quarnel");
}

// This release's "info depth" line: "info depth D seldepth S multipv M
// score (cp|mate) V [lowerbound|upperbound] nodes N nps X time T pv
// MOVE..."; "bestmove M" with " ponder P" when the line has a second move;
// "info nodes N time T" before it after a halt in the middle of an iteration.
const GoChecks& go_checks() {
    static const GoChecks checks(GoForm{{"depth", "seldepth", "multipv", "score", "nodes", "nps", "time", "pv"},
                                        false, NodesLine::AFTER_HALT, ensure_engine_tables});
    return checks;
}

std::vector<InfoLine> info_lines(const std::vector<std::string>& lines) { return go_checks().info_lines(lines); }

BestMove best_move_of(const std::vector<std::string>& lines) { return go_checks().best_move_of(lines); }

std::vector<std::string> search(const std::string& commands, const std::string& program = QUARNEL_PROGRAM) {
    return GoChecks::search(commands, program);
}

}  // namespace

TEST(GoSession, DepthLimitPrintsEveryDepthInOrderAndOneBestmove) { go_checks().depths_in_order_then_one_bestmove(); }

TEST(GoSession, DepthOnePrintsOneInfoLine) {
    std::vector<std::string> lines = search("position startpos\ngo depth 1\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].depth, 1);
    EXPECT_EQ(count_prefix(lines, "info depth 1 "), 1);
    EXPECT_EQ(lines.size(), 2u);  // the info line and bestmove
}

TEST(GoSession, MatesAreScoredAndPlayed) { go_checks().mates_are_scored_and_played(); }

TEST(GoSession, SurplusOfMaterialEndsTheSearchWithTheMate) { go_checks().surplus_searches_end_with_the_mate(); }


TEST(GoSession, NoLegalMoveAnswersDepthZeroAndNone) {
    struct Case {
        const char* fen;
        const char* info;
    };
    const Case cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", "info depth 0 score mate 0"},  // checkmated
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "info depth 0 score cp 0"},    // stalemate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        // Contempt does not change the stalemate answer.
        std::vector<std::string> lines =
            search(std::string("setoption name Contempt value 50\nposition fen ") + c.fen + "\ngo depth 5\n");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.info);
        EXPECT_EQ(lines[1], "bestmove (none)");
    }
    // "searchmoves" naming no legal move is answered the same way.
    std::vector<std::string> lines = search("position startpos\ngo depth 3 searchmoves e2e5\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "info depth 0 score cp 0");
    EXPECT_EQ(lines[1], "bestmove (none)");
}

TEST(GoSession, ContemptSetsTheDrawScore) {
    // Every move reaches the fifty-move rule: all lines end in a draw, which
    // the side to move scores as minus contempt (in the end-game pawn
    // units of the score text, 50 * 258 / 100 = 129 internal units).
    const std::string position = "position fen 8/8/8/4k3/8/8/8/R3K3 w - - 99 80\n";
    struct Case {
        int contempt;
        const char* score;
    };
    // -37: c = -9546; the side to move gets -(c / 100) = 95 with the
    // division truncating toward zero (flooring would give 96, "cp 37").
    const Case cases[] = {{0, "cp 0"}, {50, "cp -50"}, {-100, "cp 100"}, {-37, "cp 36"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contempt);
        std::vector<std::string> lines = search("setoption name Contempt value " + std::to_string(c.contempt) + "\n"
                                                + position + "go depth 4\n");
        std::vector<InfoLine> infos = info_lines(lines);
        ASSERT_FALSE(infos.empty());
        EXPECT_EQ(infos.back().score, c.score);
    }
}

TEST(GoSession, MultiPvPrintsOneLinePerPrincipalLine) { go_checks().multipv_prints_one_line_per_principal_line(); }

TEST(GoSession, SearchmovesRestrictsTheChoice) { go_checks().searchmoves_restrict_the_choice("a2a3 h2h3 e2e5"); }

TEST(GoSession, WeakenedPlaySearchesFourLinesButShowsOne) {
    std::vector<std::string> lines =
        search("setoption name Skill Level value 0\nposition startpos moves d2d4 d7d5\ngo depth 4\n");
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_FALSE(infos.empty());
    for (const InfoLine& info : infos) EXPECT_EQ(info.multipv, 1);
    EXPECT_EQ(infos.back().depth, 4);
    EXPECT_NE(best_move_of(lines).move, "");
}

TEST(GoSession, SingleLegalMoveUnderAClockAnswersAfterDepthOne) {
    auto start = Clock::now();
    std::vector<std::string> lines = search("position fen k7/8/8/8/8/8/1q6/K7 w - - 0 1\ngo wtime 60000 btime 60000\n");
    EXPECT_LT(ms_since(start), 3000);
    std::vector<InfoLine> infos = info_lines(lines);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].depth, 1);
    EXPECT_EQ(best_move_of(lines).move, "a1b2");
}

TEST(GoSession, InfiniteSearchWaitsForStop) { go_checks().infinite_search_waits_for_stop(); }

TEST(GoSession, InfiniteSearchThatEndsByItselfStillWaitsForStop) { go_checks().infinite_search_that_ends_by_itself_still_waits_for_stop(); }

TEST(GoSession, PonderhitSwitchesToTheClock) { go_checks().ponderhit_switches_to_the_clock(); }

TEST(GoSession, PonderhitAfterThePonderSearchIsDoneAnswersAtOnce) {
    // A single legal move: the pondering search is done after depth 1 and
    // waits for "ponderhit", which then halts it.
    go_checks().ponderhit_after_the_ponder_search_is_done_answers_at_once("k7/8/8/8/8/8/1q6/K7 w - - 0 1", "a1b2");
}

TEST(GoSession, QuitDuringASearchAnswersOnceAndExits) { go_checks().quit_during_a_search_answers_once_and_exits(); }

TEST(GoSession, GoDuringAnInfiniteSearchEndsItFirst) { go_checks().go_during_an_infinite_search_ends_it_first(); }

// "go", "bench", "perft" and the options that resize end any running
// search first, also one whose limits are out of reach; the built-in
// benchmark has 37 positions.
TEST(GoSession, CommandsEndAnyRunningSearchFirst) {
    loop_checks::commands_end_any_running_search(37, {"setoption name Min Split Depth value 5"});
}

TEST(GoSession, CommandLineSearchesEnd) { loop_checks::command_line_searches_end(); }

TEST(GoSession, OptionsThatResizeEndARunningSearchFirst) {
    Session session;
    session.send("position startpos\ngo infinite\n");
    session.pause(100);
    session.send("setoption name Hash value 32\nsetoption name Clear Hash\ngo depth 2\n");
    EXPECT_FALSE(session.until_line("bestmove").empty());
    EXPECT_FALSE(session.until_line("bestmove").empty());
    EXPECT_EQ(session.quit().exit_code, 0);
}

// A running search ends only for an accepted value whose action resizes
// the table or the pool. A refused value changes nothing and prints
// nothing; "Clear Hash" clears the table as "ucinewgame" does, beside the
// search.
TEST(GoSession, SetoptionDuringAnInfiniteSearchEndsItOnlyToResize) {
    struct Case {
        const char* command;
        bool ends_search;
    };
    const Case cases[] = {
        {"setoption name Hash value 0", false},
        {"setoption name Hash value 4096", false},
        {"setoption name Hash value", false},
        {"setoption name Threads value 0", false},
        {"setoption name Min Split Depth value 13", false},
        {"setoption name Clear Hash", false},
        {"setoption name Clear Hash value 5", false},
        {"setoption name Contempt value 10", false},
        {"setoption name Hash value 32", true},
        {"setoption name hash value 8", true},
        {"setoption name Threads value 2", true},
        {"setoption name Min Split Depth value 5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Session session;
        session.send("position startpos\ngo infinite\n");
        session.pause(100);
        session.send(std::string(c.command) + "\nisready\n");
        // Clearing or resizing the table beside a search can take seconds
        // under the sanitizers on a loaded machine.
        std::vector<std::string> lines = session.until_line("readyok", 60000);
        ASSERT_FALSE(lines.empty()) << "no readyok";
        EXPECT_EQ(count_prefix(lines, "bestmove"), c.ends_search ? 1 : 0);
        if (!c.ends_search) {
            // Nothing but the search's own info lines before "readyok".
            for (std::size_t i = 0; i + 1 < lines.size(); ++i)
                EXPECT_TRUE(starts_with(lines[i], "info ")) << lines[i];
            session.pause(200);
            for (const std::string& line : session.unread_lines())
                EXPECT_FALSE(starts_with(line, "bestmove")) << line;
            std::vector<std::string> rest = session.until_bestmove("stop\n");
            EXPECT_EQ(count_prefix(rest, "bestmove"), 1);
        }
        session.send("isready\n");
        EXPECT_EQ(count_prefix(session.until_line("readyok"), "bestmove"), 0);
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

// ---------------------------------------------------------------------------
// Deterministic node counts with one thread.
// ---------------------------------------------------------------------------

namespace {

uint64_t final_nodes(const std::vector<std::string>& lines) {
    std::vector<InfoLine> infos = info_lines(lines);
    return infos.empty() ? 0 : infos.back().nodes;
}

const char* const FIXED_SEARCH =
    "position fen r1bq1rk1/ppp1nppp/4n3/3p3Q/3P4/1BP1B3/PP1N2PP/R4RK1 w - - 1 16\ngo depth 9\n";

uint64_t bench_nodes(const std::string& err, int which) {
    int seen = 0;
    for (const std::string& line : lines_of(err))
        if (starts_with(line, "Nodes searched  : ") && seen++ == which) return std::stoull(line.substr(18));
    return 0;
}

}  // namespace

TEST(GoSession, OneThreadNodeCountsRepeat) {
    uint64_t first, again, after_new_game;
    {
        Session session;
        first = final_nodes(session.until_bestmove(FIXED_SEARCH));
        again = final_nodes(session.until_bestmove(std::string("ucinewgame\n") + FIXED_SEARCH));
        after_new_game = final_nodes(session.until_bestmove(std::string("ucinewgame\n") + FIXED_SEARCH));
        EXPECT_EQ(session.quit().exit_code, 0);
    }
    ASSERT_GT(first, 0u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(after_new_game, first);
    EXPECT_EQ(final_nodes(search(FIXED_SEARCH)), first);                   // a fresh process
    EXPECT_EQ(final_nodes(search(FIXED_SEARCH, other_program())), first);  // the other build
}

TEST(GoSession, OneThreadBenchNodeCountsRepeat) {
    EngineResult twice = run_engine("bench 16 1 8\nbench 16 1 8\n", {}, "", 30000);
    ASSERT_FALSE(twice.timed_out);
    uint64_t first = bench_nodes(twice.err, 0);
    ASSERT_GT(first, 0u);
    EXPECT_EQ(bench_nodes(twice.err, 1), first);

    for (const std::string& program : {std::string(QUARNEL_PROGRAM), other_program()}) {
        SCOPED_TRACE(program);
        EngineProcess engine({"bench", "16", "1", "8"}, "", program);
        EngineResult result = engine.finish(30000);
        ASSERT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(bench_nodes(result.err, 0), first);
    }
}

// ---------------------------------------------------------------------------
// Time.
// ---------------------------------------------------------------------------

TEST(GoSession, ClockSearchNeverPassesTheMaximumTime) {
    struct Case {
        const char* position;
        const char* go;
        int time;
        int increment;
        int moves_to_go;
        Color us;
        int ply;
    };
    const Case cases[] = {
        {"position startpos", "go wtime 400 btime 400", 400, 0, 0, WHITE, 0},
        {"position startpos moves e2e4", "go wtime 5000 btime 2000 binc 100", 2000, 100, 0, BLACK, 1},
        {"position fen r1bq1rk1/ppp1nppp/4n3/3p3Q/3P4/1BP1B3/PP1N2PP/R4RK1 w - - 1 16",
         "go wtime 700 btime 700 movestogo 1", 700, 0, 1, WHITE, 30},
        {"position fen 8/8/3P3k/8/1p6/8/1P6/1K3n2 b - - 0 1", "go wtime 3000 btime 900 movestogo 3", 900, 0, 3,
         BLACK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.go);
        SearchLimits limits;
        limits.time[c.us] = c.time;
        limits.increment[c.us] = c.increment;
        limits.moves_to_go = c.moves_to_go;
        TimeBudget budget;
        compute_time_budget(budget, limits, c.us, c.ply, TimeOptions());

        Session session;
        session.send(std::string(c.position) + "\nisready\n");
        ASSERT_FALSE(session.until_line("readyok").empty());
        auto start = Clock::now();
        std::vector<std::string> lines = session.until_bestmove(std::string(c.go) + "\n", 10000);
        int64_t elapsed = ms_since(start);
        ASSERT_FALSE(lines.empty());
        // The search's own clock never passes the maximum; the pipe and
        // the scheduler may add a little.
        for (const InfoLine& info : info_lines(lines)) EXPECT_LE(info.time, budget.maximum_time + 1);
        EXPECT_LE(elapsed, budget.maximum_time + 250);
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

TEST(GoSession, MoveTimeAndNodeLimitsStopTheSearch) { go_checks().move_time_and_node_limits_stop_the_search(); }

TEST(GoSession, BadClockWordsNeitherCrashNorHangNorOverrunTheClock) {
    go_checks().go_words_answer_in_time({
        {"go wtime -5000 btime -5000", 500},              // a clock below zero: nothing to plan
        {"go wtime 1000 btime 1000 winc -2147483648 binc -2147483648", 1000},
        {"go wtime 99999999999 btime 99999999999", 500},  // does not fit: read as 0
        {"go wtime 1000 btime 1000 movestogo 2147483647", 1000},
        {"go wtime 300 btime 300 winc 2147483647 binc 2147483647", 600},
        {"go wtime abc btime 1000", 500},                 // not a number: reading ends there
        {"go movetime -1", 500},
        {"go movetime 0 depth 2", 500},
        {"go movetime 2147483647 depth 3", 2000},
        {"go depth -3", 500},                             // no iteration at all
        {"go depth 2147483647 movetime 200", 1000},       // depth stops at the last ply
        {"go nodes -5", 500},
        {"go nodes 9223372036854775807 depth 3", 2000},
        {"go mate -2147483648 depth 3", 2000},
        {"go mate 2147483647 depth 3", 2000},
    });
}

// The clock down to one "Move Overhead" (30 ms) or a little more: one legal
// move at once.
TEST(GoSession, NearlyEmptyClocksAnswerAtOnce) { go_checks().nearly_empty_clocks_answer_at_once(30); }
// Named with the clock cases, which the thread-sanitizer run leaves out:
// the sanitizer slows depth 1 past a 100 ms clock.
TEST(GoSession, NearlyEmptyClocksScoreDepthOneInAFreshProcess) { go_checks().nearly_empty_clocks_score_depth_one(30); }

TEST(GoSession, FastGameHasLegalMovesOnlyAndNoLossOnTime) { go_checks().fast_game_has_legal_moves_only_and_no_loss_on_time(); }

// ---------------------------------------------------------------------------
// The driver's pieces, called directly on the search globals.
// ---------------------------------------------------------------------------

namespace {

class DriverTest : public DriverSuite {
protected:
    static void SetUpTestSuite() {
        DriverSuite::SetUpTestSuite();
        if (transposition_table.bucket_count == 0) hash_resize(transposition_table, 4);
    }

    void TearDown() override {
        DriverSuite::TearDown();
        time_budget.instability_factor = 1.0;
        reset_option("Contempt", "0");
    }
};

}  // namespace

TEST_F(DriverTest, InfoLinesHaveTheirExactText) {
    // Scores in the score text's units: 129 is "cp 50", 24 "cp 9".
    expect_info_lines(
        {
            // depth 1 skips the lines not searched yet
            "info depth 1 seldepth 7 multipv 1 score cp 50 nodes 123456 nps {NPS} time {T} pv e2e4 e7e5 g1f3",
            // a line below the current one shows the depth and score before
            "info depth 6 seldepth 7 multipv 1 score cp 50 nodes 123456 nps {NPS} time {T} pv e2e4 e7e5 g1f3\n"
            "info depth 6 seldepth 7 multipv 2 score cp 9 lowerbound nodes 123456 nps {NPS} time {T} pv d2d4\n"
            "info depth 5 seldepth 7 multipv 3 score cp -1 nodes 123456 nps {NPS} time {T} pv c2c4",
            // only the current line carries a bound
            "info depth 6 seldepth 7 multipv 1 score cp 50 nodes 123456 nps {NPS} time {T} pv e2e4 e7e5 g1f3\n"
            "info depth 6 seldepth 7 multipv 2 score cp 9 nodes 123456 nps {NPS} time {T} pv d2d4\n"
            "info depth 6 seldepth 7 multipv 3 score cp -3 upperbound nodes 123456 nps {NPS} time {T} pv c2c4",
            // one line shown of three searched
            "info depth 4 seldepth 7 multipv 1 score cp 50 nodes 123456 nps {NPS} time {T} pv e2e4 e7e5 g1f3",
            // no more lines than root entries
            "info depth 2 seldepth 7 multipv 1 score cp 50 nodes 123456 nps {NPS} time {T} pv e2e4 e7e5 g1f3\n"
            "info depth 2 seldepth 7 multipv 2 score cp 9 nodes 123456 nps {NPS} time {T} pv d2d4\n"
            "info depth 2 seldepth 7 multipv 3 score cp -3 nodes 123456 nps {NPS} time {T} pv c2c4",
        },
        board, [&] { return std::vector<RootEntry>{entry("e2e4 e7e5 g1f3", 129, 60), entry("d2d4", 24, 11),
                                                   entry("c2c4", -8, -3)}; },
        2500);
}

TEST_F(DriverTest, InfoLineRateRightAtTheStart) {
    // The shown time counts one more millisecond, so it is never 0; the
    // rate is an unsigned 64-bit quotient that a 32-bit product would wrap.
    root_entries = {entry("e2e4", 0, 0)};
    board.nodes = uint64_t(1) << 40;
    search_start_time = now_ms();
    std::string text = print_info_lines(board, 1, -INFINITE_VALUE, INFINITE_VALUE);
    std::size_t at = text.find(" time ");
    ASSERT_NE(at, std::string::npos) << text;
    uint64_t elapsed = std::stoull(text.substr(at + 6));
    ASSERT_GE(elapsed, 1u) << text;
    EXPECT_NE(text.find(" nodes 1099511627776 nps " + std::to_string((uint64_t(1) << 40) * 1000 / elapsed) + " time "),
              std::string::npos)
        << text;
}

TEST_F(DriverTest, NoLegalMoveSetsTheDrawScoresAndAnswersNone) {
    struct Case {
        const char* fen;
        int contempt;
        Value us, them;  // draw scores of the side to move and of the other
        const char* output;
    };
    const Case cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", 50, -129, 129, "info depth 0 score mate 0\nbestmove (none)\n"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", -37, 95, -95, "info depth 0 score cp 0\nbestmove (none)\n"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 1, -2, 2, "info depth 0 score cp 0\nbestmove (none)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        reset_option("Contempt", std::to_string(c.contempt).c_str());
        set_position(c.fen);
        copy_board(root_board, board);
        root_entries.clear();
        std::string output;
        {
            CapturedOutput captured;
            run_search();
            output = captured.text();
        }
        EXPECT_EQ(output, c.output);
        Color us = board.side_to_move;
        EXPECT_EQ(DrawValueTable[us], c.us);
        EXPECT_EQ(DrawValueTable[~us], c.them);
        ASSERT_EQ(root_entries.size(), 1u);
        EXPECT_EQ(root_entries[0].line, std::vector<Move>{MOVE_NONE});
        EXPECT_EQ(root_entries[0].score, -INFINITE_VALUE);
    }
}

TEST_F(DriverTest, WeakenedPickStaysWithinItsCandidates) {
    // Cases whose outcome no draw of the generator can change.
    std::set<Move> picks;
    expect_weakened_picks(
        {
            // Equal scores push nothing apart (variance 0): ties keep the first.
            {"equal scores", {40, 40, 40, 40}, 4, 0, 0},
            // The variance comes from the last candidate, not from the entry
            // after it: 0 here, so the first entry always wins.
            {"variance of the last candidate", {40, 40, -500}, 2, 0, 0},
            // A gap of more than 396 ends the candidates.
            {"a gap ends the loop", {300, -97, -97, -97}, 4, 0, 0},
            {"one candidate", {10}, 1, 5, 0},
        },
        [&](const char* move, Value score) { return entry(move, score, 0); },
        [](WeakenedPlay& play, unsigned candidates) { play.candidates = candidates; }, picks);
}

TEST_F(DriverTest, PrincipalLineIsWrittenIntoTheTable) {
    RootEntry line = entry("e2e4 e7e5 g1f3 b8c6", 20, 0);
    const std::string fen_before = fen_text(board);
    const HashKey key_before = board.state->position_key;

    // A stored result for the third position with the line's own move stays
    // as it is; one with another move gives way to the line's move.
    Board scratch;
    copy_board(scratch, board);
    std::deque<StateRecord> states;
    std::vector<HashKey> keys;
    for (Move m : line.line) {
        keys.push_back(scratch.state->position_key);
        states.emplace_back();
        make_move_checked(scratch, m, states.back());
    }
    HashLookup kept = hash_lookup(transposition_table, keys[2]);
    save_hash_entry(kept.entry, keys[2], 77, HASH_EXACT, 9, line.line[2], 55, transposition_table.generation);
    HashLookup replaced_slot = hash_lookup(transposition_table, keys[3]);
    save_hash_entry(replaced_slot.entry, keys[3], 66, HASH_LOWER_BOUND, 7, line.line[0], 44, transposition_table.generation);

    write_pv_to_hash(line, board);

    EXPECT_EQ(board.state->position_key, key_before);
    EXPECT_EQ(fen_text(board), fen_before);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        HashLookup probe = hash_lookup(transposition_table, keys[i]);
        ASSERT_TRUE(probe.found);
        EXPECT_EQ(entry_move(*probe.entry), line.line[i]);
        if (i == 2) {
            EXPECT_EQ(entry_value(*probe.entry), 77);
            EXPECT_EQ(entry_depth(*probe.entry), 9);
            EXPECT_EQ(entry_bound(*probe.entry), HASH_EXACT);
        } else {
            EXPECT_EQ(entry_value(*probe.entry), NO_VALUE);
            EXPECT_EQ(entry_static_eval(*probe.entry), NO_VALUE);
            EXPECT_EQ(entry_depth(*probe.entry), HASH_DEPTH_NONE);
            EXPECT_EQ(entry_bound(*probe.entry), HASH_NO_BOUND);
        }
    }
}

TEST_F(DriverTest, PonderMoveComesFromTheTableWhenLegal) {
    struct Case {
        const char* name;
        const char* stored;  // move stored after e2e4, parsed where it is legal; null: nothing stored
        bool from_white;     // parse the stored move in the root position (then illegal after e2e4)
        bool expected;
    };
    const Case cases[] = {
        {"a legal reply", "e7e5", false, true},
        {"a move that is not legal there", "g1f3", true, false},
        {"nothing stored", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hash_clear(transposition_table);
        RootEntry root = entry("e2e4", 20, 0);
        Board after;
        copy_board(after, board);
        StateRecord state;
        make_move_checked(after, root.line[0], state);
        Move stored = MOVE_NONE;
        if (c.stored) {
            stored = parse_move_text(c.from_white ? board : after, c.stored);
            ASSERT_NE(stored, MOVE_NONE);
            HashLookup slot = hash_lookup(transposition_table, after.state->position_key);
            save_hash_entry(slot.entry, after.state->position_key, 0, HASH_EXACT, 3, stored, 0,
                            transposition_table.generation);
        }
        const HashKey key_before = board.state->position_key;
        Move ponder = fetch_ponder_move(root, board);
        EXPECT_EQ(board.state->position_key, key_before);
        EXPECT_EQ(ponder, c.expected ? stored : MOVE_NONE);
        ASSERT_EQ(root.line.size(), 2u);
        EXPECT_EQ(root.line[1], ponder);
    }
}

TEST_F(DriverTest, ClockCheckHaltsOnItsLimits) {
    using enum ClockLimit;
    // Under the clock: optimum 1000 and maximum 2000 ms. The early rule
    // halts past int(1000 x instability x 0.71) x 75 / 100 ms on the first
    // root move: 532 ms at instability 1, 1065 ms at 2.
    // The sixth column is the instability factor.
    expect_clock_checks<double>(
        {
            {"inside both times", CLOCK, 400, true, false, 1.0, 0, 0, false},
            {"early rule on the first root move", CLOCK, 560, true, false, 1.0, 0, 0, true},
            {"early rule: not on a later move", CLOCK, 560, false, false, 1.0, 0, 0, false},
            {"early rule: not after a fail low", CLOCK, 560, true, true, 1.0, 0, 0, false},
            {"early rule scaled by instability", CLOCK, 1040, true, false, 2.0, 0, 0, false},
            {"early rule scaled by instability, past it", CLOCK, 1090, true, false, 2.0, 0, 0, true},
            {"ten ms before the maximum", CLOCK, 1970, false, false, 1.0, 0, 0, false},
            {"past the maximum less ten", CLOCK, 1995, false, true, 1.0, 0, 0, true},
            // An unstable line may stretch the early rule past the maximum,
            // never the maximum itself.
            {"an instability beyond the maximum stops at it", CLOCK, 1995, true, false, 5.0, 0, 0, true},
            {"pondering never halts", PONDER_CLOCK, 5000, true, false, 1.0, 0, 0, false},
            {"movetime not reached", MOVE_TIME, 280, false, false, 1.0, 300, 0, false},
            {"movetime reached", MOVE_TIME, 300, false, false, 1.0, 300, 0, true},
            {"movetime ignores the budget", MOVE_TIME, 2500, true, false, 1.0, 3000, 0, false},
            {"nodes below the limit", NODES, 5000, false, false, 1.0, 1000, 999, false},
            {"nodes at the limit", NODES, 0, false, false, 1.0, 1000, 1000, true},
            {"nodes below zero", NODES, 0, false, false, 1.0, -5, 0, true},
        },
        [](double instability) { time_budget.instability_factor = instability; });
    expect_empty_budget_halts_after_the_first_iteration();
}

TEST_F(DriverTest, IterationTimeRunsOutAtTheScaledOptimumOrTheMaximum) {
    // The fourth column is the instability factor.
    expect_iteration_times<double>(
        {
            // int(1000 x 1.0 x 0.71) = 710.
            {"inside the scaled optimum", 1000, 2000, 1.0, 710, false},
            {"past the scaled optimum", 1000, 2000, 1.0, 711, true},
            // An unstable line scales the optimum past the maximum: 2130 ms.
            {"below the maximum", 1000, 1500, 3.0, 1499, false},
            {"the maximum is reached", 1000, 1500, 3.0, 1500, true},
            {"a budget of nothing stops after the first iteration", 0, 0, 1.0, 0, true},
        },
        [](double instability) { time_budget.instability_factor = instability; });
    time_budget.instability_factor = 1.0;
}
