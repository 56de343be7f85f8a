// Release 4's search driver piece by piece: the draw scores from contempt,
// the clock period, the exact "info" text, a root without legal moves, the
// weakened pick, the lines written into and rebuilt from the table, and
// the limit check of the clock thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/r4/scales.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "protocol/r4/uci.h"
#include "search/r4/hash_table.h"
#include "search/r4/search.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "search/r4/time_budget.h"
#include "search/sync.h"
#include "tests/r4/engine_tables.h"
#include "tests/driver_checks.h"
#include "tests/driver_support.h"
#include "tests/output_capture.h"

namespace {

TEST(R4DrawValues, ContemptScaledByThePhase) {
    struct Case {
        const char* name;
        Color us;
        int phase, contempt;
        bool analyse;
        Value own, other;
    };
    const Case cases[] = {
        {"opening, white to move", WHITE, 128, 50, false, -99, 99},
        {"opening, black to move", BLACK, 128, 50, false, -99, 99},
        {"negative contempt welcomes draws", WHITE, 128, -50, false, 99, -99},
        {"pawn ending", WHITE, 0, 50, false, 0, 0},
        {"middle game truncates toward zero", BLACK, 100, 37, false, -57, 57},  // 37 x 198 / 100 = 73; 7300 / 128
        {"small contempt", WHITE, 128, 1, false, -1, 1},
        {"analysis mode", WHITE, 128, 50, true, 0, 0},
        {"no contempt", BLACK, 128, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value table[COLOR_NB] = {123, 456};
        set_draw_values(table, c.us, c.phase, c.contempt, c.analyse);
        EXPECT_EQ(table[c.us], c.own);
        EXPECT_EQ(table[~c.us], c.other);
    }
}

TEST(R4ClockPeriod, FollowsTheLimitsAndThePlannedTime) {
    struct Case {
        const char* name;
        SearchLimits limits;
        int32_t optimum, extra;
        int expected;
    };
    auto with = [](auto set) {
        SearchLimits limits;
        set(limits);
        return limits;
    };
    const Case cases[] = {
        {"a node limit", with([](SearchLimits& l) { l.nodes = 5000; }), 0, 0, 10},
        {"a node limit beside a depth", with([](SearchLimits& l) { l.nodes = 5000, l.depth = 3; }), 0, 0, 10},
        {"a move time", with([](SearchLimits& l) { l.move_time = 1000; }), 0, 0, 100},
        {"a depth", with([](SearchLimits& l) { l.depth = 8; }), 0, 0, 100},
        {"a mate", with([](SearchLimits& l) { l.mate = 2; }), 0, 0, 100},
        {"infinite", with([](SearchLimits& l) { l.infinite = 1; }), 0, 0, 100},
        {"a clock of 400 ms optimum", with([](SearchLimits& l) { l.time[WHITE] = 20000; }), 400, 0, 25},
        {"the extra time counts", with([](SearchLimits& l) { l.time[WHITE] = 20000; }), 400, 400, 50},
        {"at least 5 ms", with([](SearchLimits& l) { l.time[WHITE] = 100; }), 20, 0, 5},
        {"no time at all", SearchLimits(), 0, 0, 5},
        {"at most 100 ms", with([](SearchLimits& l) { l.time[WHITE] = 900000; }), 60000, 0, 100},
        {"pondering keeps the clock's period", with([](SearchLimits& l) { l.ponder = 1, l.time[WHITE] = 9000; }),
         800, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBudget budget;
        budget.optimum_time = c.optimum;
        budget.maximum_time = c.optimum * 2;
        budget.instability_extra_time = c.extra;
        EXPECT_EQ(clock_period_ms(c.limits, budget), c.expected);
    }
}

// The driver with the real option table, a search thread owning the board
// and a small transposition table.
class R4Driver : public DriverSuite {
protected:
    static void SetUpTestSuite() {
        DriverSuite::SetUpTestSuite();
        if (transposition_table.entry_mask == 0) hash_resize(transposition_table, 4);
    }

    void SetUp() override {
        DriverSuite::SetUp();
        line_count = 1;
    }

    void TearDown() override {
        DriverSuite::TearDown();
        time_budget.instability_extra_time = 0;
        reset_option("Contempt Factor", "0");
    }

    // A root entry whose line ends with MOVE_NONE, as the driver keeps them.
    RootEntry entry(const std::string& line, Value score, Value previous) {
        RootEntry e = DriverSuite::entry(line, score, previous);
        e.line.push_back(MOVE_NONE);
        return e;
    }
};

TEST_F(R4Driver, InfoLinesHaveTheirExactText) {
    // Scores in the score text's units: 99 is "cp 50", 24 "cp 12".
    expect_info_lines(
        {
            // depth 1 skips the lines not searched yet
            "info depth 1 seldepth 7 score cp 50 nodes 123456 nps {NPS} time {T} multipv 1 pv e2e4 e7e5 g1f3",
            // a line below the current one shows the depth and score before
            "info depth 6 seldepth 7 score cp 50 nodes 123456 nps {NPS} time {T} multipv 1 pv e2e4 e7e5 g1f3\n"
            "info depth 6 seldepth 7 score cp 12 lowerbound nodes 123456 nps {NPS} time {T} multipv 2 pv d2d4\n"
            "info depth 5 seldepth 7 score cp -1 nodes 123456 nps {NPS} time {T} multipv 3 pv c2c4",
            // only the current line carries a bound
            "info depth 6 seldepth 7 score cp 50 nodes 123456 nps {NPS} time {T} multipv 1 pv e2e4 e7e5 g1f3\n"
            "info depth 6 seldepth 7 score cp 12 nodes 123456 nps {NPS} time {T} multipv 2 pv d2d4\n"
            "info depth 6 seldepth 7 score cp -4 upperbound nodes 123456 nps {NPS} time {T} multipv 3 pv c2c4",
            // one line shown of three searched
            "info depth 4 seldepth 7 score cp 50 nodes 123456 nps {NPS} time {T} multipv 1 pv e2e4 e7e5 g1f3",
            // no more lines than root entries
            "info depth 2 seldepth 7 score cp 50 nodes 123456 nps {NPS} time {T} multipv 1 pv e2e4 e7e5 g1f3\n"
            "info depth 2 seldepth 7 score cp 12 nodes 123456 nps {NPS} time {T} multipv 2 pv d2d4\n"
            "info depth 2 seldepth 7 score cp -4 nodes 123456 nps {NPS} time {T} multipv 3 pv c2c4",
        },
        board, [&] { return std::vector<RootEntry>{entry("e2e4 e7e5 g1f3", 99, 60), entry("d2d4", 24, 11),
                                                   entry("c2c4", -8, -3)}; });
}

TEST_F(R4Driver, NoLegalMoveAnswersDepthZeroAndNoneTwice) {
    struct Case {
        const char* fen;
        const char* score;
    };
    const Case cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", "mate 0"},  // checkmate
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "cp 0"},    // stalemate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        set_position(c.fen);
        copy_board(root_board, board);
        root_entries.clear();
        std::string output;
        {
            CapturedOutput captured;
            run_search();
            output = captured.text();
        }
        const std::string head = std::string("info depth 0 score ") + c.score + "\ninfo nodes 0 time ";
        ASSERT_EQ(output.compare(0, head.size(), head), 0) << output;
        const std::string tail = "\nbestmove (none) ponder (none)\n";
        ASSERT_GE(output.size(), head.size() + tail.size());
        EXPECT_EQ(output.substr(output.size() - tail.size()), tail) << output;
        ASSERT_EQ(root_entries.size(), 1u);
        EXPECT_EQ(root_entries[0].line, (std::vector<Move>{MOVE_NONE, MOVE_NONE}));
    }
}

TEST_F(R4Driver, WeakenedPickStaysWithinItsCandidates) {
    // Cases whose outcome no draw of the generator can change.
    std::set<Move> picks;
    expect_weakened_picks(
        {
            {"equal scores", {40, 40, 40, 40}, 4, 0, 0},
            {"variance of the last candidate", {40, 40, -500}, 2, 0, 0},
            {"a gap of more than two pawns ends the loop", {300, -97, -97, -97}, 4, 0, 0},
            {"one candidate", {10}, 1, 5, 0},
        },
        [&](const char* move, Value score) { return entry(move, score, 0); },
        [](WeakenedPlay&, unsigned candidates) { line_count = candidates; }, picks);
    // The pick is drawn: more than one candidate comes up.
    EXPECT_GT(picks.size(), 1u);
}

TEST_F(R4Driver, PrincipalLineGoesIntoTheTableAndComesBack) {
    const RootEntry line = entry("e2e4 e7e5 g1f3 b8c6 f1b5", 20, 0);
    const std::string fen_before = fen_text(board);

    // A stored result for the third position with the line's own move stays
    // as it is; one with another move gives way to the line's move.
    Board scratch;
    copy_board(scratch, board);
    std::deque<StateRecord> states;
    std::vector<HashKey> keys;
    for (Move m : line.line) {
        if (m == MOVE_NONE) break;
        keys.push_back(scratch.state->position_key);
        states.emplace_back();
        make_move_checked(scratch, m, states.back());
    }
    hash_store(transposition_table, keys[2], 77, HASH_EXACT, 9, line.line[2], 55, 5);
    hash_store(transposition_table, keys[3], 66, HASH_LOWER_BOUND, 7, line.line[0], 44, 4);

    write_pv_to_hash(line, board);
    EXPECT_EQ(fen_text(board), fen_before);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const HashEntry* stored = hash_lookup(transposition_table, keys[i]);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(entry_move(*stored), line.line[i]);
        if (i == 2) {
            EXPECT_EQ(entry_value(*stored), 77);
            EXPECT_EQ(entry_depth(*stored), 9);
            EXPECT_EQ(entry_bound(*stored), HASH_EXACT);
        } else {
            EXPECT_EQ(entry_value(*stored), NO_VALUE);
            EXPECT_EQ(entry_static_eval(*stored), NO_VALUE);
            EXPECT_EQ(entry_eval_margin(*stored), NO_VALUE);
            EXPECT_EQ(entry_depth(*stored), HASH_DEPTH_NONE);
            EXPECT_EQ(entry_bound(*stored), HASH_NO_BOUND);
        }
    }

    // Rebuilt from its first move: the same line, closed by MOVE_NONE. The
    // position after the last move has no entry, which ends it.
    RootEntry rebuilt;
    rebuilt.line = {line.line[0], MOVE_NONE};
    read_pv_from_hash(rebuilt, board);
    EXPECT_EQ(rebuilt.line, line.line);
    EXPECT_EQ(fen_text(board), fen_before);

    // A stored move that is not legal where it stands ends the line there.
    hash_store(transposition_table, keys[2], 0, HASH_EXACT, 3, line.line[0], 0, 0);  // e2e4 again, now illegal
    rebuilt.line = {line.line[0], MOVE_NONE};
    read_pv_from_hash(rebuilt, board);
    EXPECT_EQ(rebuilt.line, (std::vector<Move>{line.line[0], line.line[1], MOVE_NONE}));
}

TEST_F(R4Driver, RebuiltLineStopsAtARepetitionAndAtItsLength) {
    // Knights out and back: the fifth position repeats the first, and the
    // line stops there instead of running round the cycle.
    const std::vector<Move> cycle = line_of("g1f3 g8f6 f3g1 f6g8");
    Board scratch;
    copy_board(scratch, board);
    std::deque<StateRecord> states;
    for (std::size_t i = 0; i < 12; ++i) {
        const Move m = cycle[i % 4];
        hash_store(transposition_table, scratch.state->position_key, 0, HASH_EXACT, 3, m, 0, 0);
        states.emplace_back();
        make_move_checked(scratch, m, states.back());
    }
    RootEntry rebuilt;
    rebuilt.line = {cycle[0], MOVE_NONE};
    read_pv_from_hash(rebuilt, board);
    EXPECT_EQ(rebuilt.line, (std::vector<Move>{cycle[0], cycle[1], cycle[2], cycle[3], MOVE_NONE}));
}

TEST_F(R4Driver, ClockCheckHaltsOnItsLimits) {
    using enum ClockLimit;
    // Under the clock: optimum 1000 and maximum 2000 ms; on the first root
    // move the search halts past the optimum plus its extra time.
    // The sixth column is the extra time.
    expect_clock_checks<int32_t>(
        {
            {"inside both times", CLOCK, 900, true, false, 0, 0, 0, false},
            {"past the optimum on the first root move", CLOCK, 1050, true, false, 0, 0, 0, true},
            {"not on a later move", CLOCK, 1050, false, false, 0, 0, 0, false},
            {"not after a fail low", CLOCK, 1050, true, true, 0, 0, 0, false},
            {"the extra time counts", CLOCK, 1400, true, false, 500, 0, 0, false},
            {"past the extra time", CLOCK, 1550, true, false, 500, 0, 0, true},
            {"ten ms before the maximum", CLOCK, 1970, false, false, 0, 0, 0, false},
            {"past the maximum less ten", CLOCK, 1995, false, true, 0, 0, 0, true},
            // The extra time of an unstable line may take the optimum past
            // the maximum, never the search.
            {"an extra time beyond the maximum stops at it", CLOCK, 1995, true, false, 5000, 0, 0, true},
            {"pondering never halts", PONDER_CLOCK, 5000, true, false, 0, 0, 0, false},
            {"movetime not reached", MOVE_TIME, 280, false, false, 0, 300, 0, false},
            {"movetime reached", MOVE_TIME, 300, false, false, 0, 300, 0, true},
            {"movetime ignores the budget", MOVE_TIME, 2500, true, false, 0, 3000, 0, false},
            {"a negative movetime is reached at once", MOVE_TIME, 0, false, false, 0, -1, 0, true},
            {"nodes below the limit", NODES, 5000, false, false, 0, 1000, 999, false},
            {"nodes at the limit", NODES, 0, false, false, 0, 1000, 1000, true},
            {"nodes below zero", NODES, 0, false, false, 0, -5, 0, true},
            {"a count beyond 32 bits", NODES, 0, false, false, 0, 2147483647, uint64_t(1) << 33, true},
        },
        [](int32_t extra) { time_budget.instability_extra_time = extra; });
    expect_empty_budget_halts_after_the_first_iteration();
}

TEST_F(R4Driver, IterationTimeRunsOutAtTheShareOfThePlanOrTheMaximum) {
    // The fourth column is the extra time.
    expect_iteration_times<int32_t>(
        {
            // (1000 + 0) x 62 / 100 = 620.
            {"inside the share of the plan", 1000, 2000, 0, 620, false},
            {"past the share of the plan", 1000, 2000, 0, 621, true},
            // The extra time of an unstable line takes the plan past the
            // maximum: 3000 x 62 / 100 = 1860.
            {"below the maximum", 1000, 1500, 2000, 1499, false},
            {"the maximum is reached", 1000, 1500, 2000, 1500, true},
            {"a budget of nothing stops after the first iteration", 0, 0, 0, 0, true},
        },
        [](int32_t extra) { time_budget.instability_extra_time = extra; });
    time_budget.instability_extra_time = 0;
}

TEST_F(R4Driver, ClockWaitsNoLongerThanTheMaximumAllows) {
    // The maximum rule halts once the elapsed time passes the maximum less
    // ten: with a maximum of 2000 from 1991 ms on.
    const struct {
        const char* name;
        bool clock, ponder;
        int32_t maximum;
        int64_t elapsed;
        int period, wait;
    } cases[] = {
        {"far from the maximum: the period", true, false, 2000, 0, 100, 100},
        {"the maximum is due before the period ends", true, false, 2000, 1900, 100, 91},
        {"the maximum is due within two", true, false, 2000, 1989, 100, 2},
        {"past the maximum: at least a millisecond", true, false, 2000, 2500, 100, 1},
        {"a budget of nothing", true, false, 0, 0, 5, 1},
        {"a short period stays", true, false, 2000, 1000, 5, 5},
        {"pondering keeps the period", true, true, 2000, 1990, 100, 100},
        {"a fixed limit keeps the period", false, false, 2000, 1990, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        search_limits = SearchLimits();
        if (c.clock) search_limits.time[WHITE] = search_limits.time[BLACK] = 60000;
        else search_limits.move_time = 5000;
        search_limits.ponder = c.ponder;
        time_budget.maximum_time = c.maximum;
        EXPECT_EQ(clock_wait_ms(c.period, c.elapsed), c.wait);
    }
}

}  // namespace
