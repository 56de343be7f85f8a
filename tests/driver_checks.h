// The suite of a release's search-driver tests and checks of the driver
// over tables of that release's own expected values: the "info" lines of
// the root entries, the weakened pick and the clock thread's limit check.
// The driver's names (root_entries, ThreadPool, time_budget, check_clock,
// the table's calls ...) are the release's, so include this after the
// release's search_driver.h, threads.h, time_budget.h, hash_table.h and
// the test binary's engine_tables.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/driver_support.h"

// The driver's suite: the release's real option table, a search thread
// owning the board (set to the start position), a cleared transposition
// table, and the search globals put back around each test. A release's
// suite sizes the table and adds its own globals.
class DriverSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_engine_tables();
        RegisteredOptions::install();
    }
    static void TearDownTestSuite() { RegisteredOptions::restore(); }

    void SetUp() override {
        owner_ = std::make_unique<SearchThread>(0);
        hash_clear(transposition_table);
        clear_stop_flags(stop_flags);
        root_entries.clear();
        search_limits = SearchLimits();
        line_index = 0;
        search_start_time = now_ms();
        set_position(START_FEN);
    }

    void TearDown() override {
        clear_stop_flags(stop_flags);
        root_entries.clear();
        search_limits = SearchLimits();
        time_budget.optimum_time = time_budget.maximum_time = 0;
        DrawValueTable[WHITE] = DrawValueTable[BLACK] = DRAW_VALUE;
        reset_option("MultiPV", "1");
        reset_option("Skill Level", "20");
    }

    static void reset_option(const char* name, const char* value) { RegisteredOptions::reset(name, value); }

    void set_position(const std::string& fen) { set_from_fen(board, fen, false, owner_.get()); }

    std::vector<Move> line_of(const std::string& text) { return moves_of_line(board, text); }

    RootEntry entry(const std::string& line, Value score, Value previous) {
        RootEntry e;
        e.line = line_of(line);
        e.score = score;
        e.previous_score = previous;
        return e;
    }

    Board board;

private:
    std::unique_ptr<SearchThread> owner_;
};

// The situations of the "info" text every release's driver prints: the
// root entries "e2e4 e7e5 g1f3", "d2d4" and "c2c4" printed with "MultiPV"
// `multipv` while line `line` is searched at `depth` in the window
// (alpha, beta).
struct InfoLineSituation {
    const char* name;
    int multipv;
    Depth depth;
    int line;
    Value alpha, beta;
};
inline constexpr InfoLineSituation INFO_LINE_SITUATIONS[] = {
    {"depth 1 skips the lines not searched yet", 3, 1, 0, -INFINITE_VALUE, INFINITE_VALUE},
    {"a line below the current one shows the depth and score before", 3, 6, 1, 10, 20},
    {"only the current line carries a bound", 3, 6, 2, 0, 100},
    {"one line shown of three searched", 1, 4, 2, -INFINITE_VALUE, INFINITE_VALUE},
    {"no more lines than root entries", 5, 2, 2, -INFINITE_VALUE, INFINITE_VALUE},
};
constexpr std::size_t INFO_LINE_SITUATION_COUNT = std::size(INFO_LINE_SITUATIONS);

// The release's text for each situation, in order, as expect_info_text
// reads it, for 123456 nodes and about two seconds. `root_lines()` gives
// the three entries with the release's scores; the selective depth shown
// is the deepest ply of the pool's two threads (7 and 4). The shown time
// must be below `below_ms`.
template <class RootLines>
void expect_info_lines(const char* const (&expected)[INFO_LINE_SITUATION_COUNT], Board& board,
                       RootLines root_lines, int64_t below_ms = INT64_MAX) {
    std::unique_ptr<SearchThread> deep = std::make_unique<SearchThread>(0);
    std::unique_ptr<SearchThread> shallow = std::make_unique<SearchThread>(1);
    deep->deepest_ply = 7;
    shallow->deepest_ply = 4;
    ASSERT_TRUE(ThreadPool.threads.empty());
    ThreadPool.threads = {shallow.get(), deep.get()};

    for (std::size_t i = 0; i < INFO_LINE_SITUATION_COUNT; ++i) {
        const InfoLineSituation& c = INFO_LINE_SITUATIONS[i];
        SCOPED_TRACE(c.name);
        RegisteredOptions::reset("MultiPV", std::to_string(c.multipv).c_str());
        root_entries = root_lines();
        line_index = c.line;
        board.nodes = 123456;
        search_start_time = now_ms() - 1999;
        const std::string text = print_info_lines(board, c.depth, c.alpha, c.beta);

        expect_info_text(text, expected[i], 123456, 2000, below_ms);
    }
    ThreadPool.threads.clear();
}

// Root entries with the moves e2e4, d2d4, c2c4, g1f3 (as many as there are
// scores), `candidates` of them open to the weakened pick at "Skill Level"
// `level`; `picked` is the entry whose move every draw must pick.
struct WeakenedPickCase {
    const char* name;
    std::vector<Value> scores;
    unsigned candidates;
    int level;
    std::size_t picked;
};

// `entry(move, score)` makes a root entry; `set_candidates(play, n)` opens
// the first n entries to the pick. After the table, four entries of which
// three are candidates: the picks of 200 draws (into `picks`), never the
// fourth entry's move nor none.
template <class Entry, class SetCandidates>
void expect_weakened_picks(std::initializer_list<WeakenedPickCase> cases, Entry entry, SetCandidates set_candidates,
                           std::set<Move>& picks) {
    const char* moves[] = {"e2e4", "d2d4", "c2c4", "g1f3"};
    for (const WeakenedPickCase& c : cases) {
        SCOPED_TRACE(c.name);
        root_entries.clear();
        for (std::size_t i = 0; i < c.scores.size(); ++i) root_entries.push_back(entry(moves[i], c.scores[i]));
        for (int draw = 0; draw < 64; ++draw) {
            WeakenedPlay play;
            play.level = c.level;
            set_candidates(play, c.candidates);
            const Move picked = pick_weakened_move(play);
            EXPECT_EQ(play.picked_move, picked);
            ASSERT_EQ(picked, root_entries[c.picked].line[0]) << "draw " << draw;
        }
    }
    // Otherwise the pick may fall on any candidate, never beyond them.
    root_entries = {entry("e2e4", 30), entry("d2d4", 20), entry("c2c4", 10), entry("g1f3", 0)};
    picks.clear();
    for (int draw = 0; draw < 200; ++draw) {
        WeakenedPlay play;
        play.level = 0;
        set_candidates(play, 3);
        picks.insert(pick_weakened_move(play));
    }
    EXPECT_EQ(picks.count(root_entries[3].line[0]), 0u);
    EXPECT_EQ(picks.count(MOVE_NONE), 0u);
}

// The limit a case of the clock check runs under.
enum class ClockLimit { CLOCK, PONDER_CLOCK, MOVE_TIME, NODES };

// Under the clock the budget plans 1000 ms and at most 2000; `time_knob`
// is the release's own setting beside them (its extra time or its
// instability factor); `value` is the movetime or the node limit, `nodes`
// the root board's node counter.
template <class TimeKnob>
struct ClockCheckCase {
    const char* name;
    ClockLimit limit;
    int64_t elapsed;
    bool first_root_move, failed_low;
    TimeKnob time_knob;
    int64_t value;
    uint64_t nodes;
    bool halt;
};

// `set_time_knob(knob)` stores the case's setting in the budget. The knob's
// type is named at the call: expect_clock_checks<double>({...}, ...).
template <class TimeKnob, class SetTimeKnob>
void expect_clock_checks(std::initializer_list<ClockCheckCase<TimeKnob>> cases, SetTimeKnob set_time_knob) {
    for (const ClockCheckCase<TimeKnob>& c : cases) {
        SCOPED_TRACE(c.name);
        clear_stop_flags(stop_flags);
        search_limits = SearchLimits();
        if (c.limit == ClockLimit::PONDER_CLOCK) search_limits.ponder = 1;
        if (c.limit == ClockLimit::MOVE_TIME) search_limits.move_time = int32_t(c.value);
        if (c.limit == ClockLimit::NODES) search_limits.nodes = decltype(search_limits.nodes)(c.value);
        time_budget.optimum_time = 1000;
        time_budget.maximum_time = 2000;
        set_time_knob(c.time_knob);
        set_flag(stop_flags.first_root_move, c.first_root_move);
        set_flag(stop_flags.root_failed_low, c.failed_low);
        // Every case is a search past its first iteration.
        set_flag(stop_flags.iteration_done, true);
        root_board.nodes = c.nodes;
        search_start_time = now_ms() - c.elapsed;
        check_clock();
        EXPECT_EQ(flag_is_set(stop_flags.halt), c.halt);
    }
    root_board.nodes = 0;
}

// Under the clock with the case's optimum and maximum and the release's own
// setting beside them (`time_knob`, stored by `set_time_knob(knob)`):
// whether the deepening's time is up after an iteration that ends
// `elapsed` ms into the search.
template <class TimeKnob>
struct IterationTimeCase {
    const char* name;
    int32_t optimum, maximum;
    TimeKnob time_knob;
    int64_t elapsed;
    bool up;
};

template <class TimeKnob, class SetTimeKnob>
void expect_iteration_times(std::initializer_list<IterationTimeCase<TimeKnob>> cases, SetTimeKnob set_time_knob) {
    for (const IterationTimeCase<TimeKnob>& c : cases) {
        SCOPED_TRACE(c.name);
        time_budget.optimum_time = c.optimum;
        time_budget.maximum_time = c.maximum;
        set_time_knob(c.time_knob);
        EXPECT_EQ(iteration_time_is_up(c.elapsed), c.up);
    }
}

// A budget of nothing under the clock, or a check long past the maximum:
// no check halts the first iteration, so the search always answers a move
// it has scored; the first check after it halts the search.
inline void expect_empty_budget_halts_after_the_first_iteration() {
    for (int32_t maximum : {0, 2000}) {
        SCOPED_TRACE("maximum " + std::to_string(maximum));
        clear_stop_flags(stop_flags);
        search_limits = SearchLimits();
        search_limits.time[WHITE] = search_limits.time[BLACK] = 10;
        time_budget.optimum_time = time_budget.maximum_time = maximum;
        search_start_time = now_ms() - 5000;
        set_flag(stop_flags.first_root_move, true);
        check_clock();
        EXPECT_FALSE(flag_is_set(stop_flags.halt)) << "the first iteration was cut short";
        set_flag(stop_flags.iteration_done, true);
        check_clock();
        EXPECT_TRUE(flag_is_set(stop_flags.halt));
    }
    clear_stop_flags(stop_flags);
    search_limits = SearchLimits();
}
