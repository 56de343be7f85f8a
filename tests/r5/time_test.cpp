// Release 5's time allocation: the shares of one move in floating point
// over the importance curve, the budget planned over every horizon with
// the emergency reserves and a start never below "Minimum Thinking Time",
// the options it reads, and short clocks through quarnel-5 that stop the
// search in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "protocol/options.h"
#include "protocol/uci.h"
#include "search/time_budget.h"
#include "tests/driver_support.h"
#include "tests/session_support.h"
#include "tests/time_budget_cases.h"

namespace {

// The expected numbers of these tables were worked out from the weight
// curve (1 + exp((ply - 59.8) / 9.3))^-0.172 on their own, not by the
// engine's code.
TEST(R5TimeShares, OptimumAndMaximumShares) {
    expect_time_shares(
        {
            {"one move to go takes all of it", 60000, 1, 0, 80, 60000, 60000},
            {"one move to go late in the game", 5000, 1, 60, 80, 5000, 5000},
            {"ten moves", 60000, 10, 0, 80, 4900, 23023},
            {"forty moves", 60000, 40, 20, 80, 1451, 8874},
            {"late moves weigh alike: a larger share", 60000, 40, 100, 80, 2274, 12970},
            {"a slow mover", 60000, 40, 100, 150, 4127, 20451},
            {"far beyond the curve", 1000, 30, 200, 80, 43, 242},
            {"fifty moves", 100000, 50, 0, 100, 2315, 14231},
            {"an odd ply", 123456, 7, 31, 70, 13003, 49452},
            {"nothing left", 0, 20, 10, 80, 0, 0},
        },
        [](int64_t t, int n, int p, int s) { return time_share_optimum(int(t), n, p, s); },
        [](int64_t t, int n, int p, int s) { return time_share_maximum(int(t), n, p, s); });
}

// The emergency options of release 5 and the other time options, in the
// order of the record.
TimeOptions time_options(int horizon, int base, int move_time, int minimum, int slow_mover, bool ponder) {
    TimeOptions options;
    options.emergency_move_horizon = horizon;
    options.emergency_base_time = base;
    options.emergency_move_time = move_time;
    options.minimum_thinking_time = minimum;
    options.slow_mover = slow_mover;
    options.ponder = ponder;
    return options;
}

SearchLimits clock_limits(Color us, int32_t time, int32_t increment, int32_t moves_to_go) {
    return clock_limits<SearchLimits>(us, time, increment, moves_to_go);
}

// This release's budget of one move, {optimum, maximum}.
std::pair<int64_t, int64_t> budget_for(Color us, int32_t time, int32_t increment, int32_t moves_to_go, int ply,
                                       const TimeOptions& options) {
    TimeBudget budget;
    compute_time_budget(budget, clock_limits(us, time, increment, moves_to_go), us, ply, options);
    return {budget.optimum_time, budget.maximum_time};
}

TEST(R5TimeBudget, BudgetForClocksPliesAndOptions) {
    const TimeOptions defaults = time_options(40, 60, 30, 20, 80, false);
    const TimeOptions pondering = time_options(40, 60, 30, 20, 80, true);
    const BudgetCase<TimeOptions> cases[] = {
        // The minimum thinking time is a floor of the plan, not of the
        // clock: what the clock cannot pay, the move does not get.
        {"no clock at all: the minimum thinking time", WHITE, 0, 0, 0, 0, defaults, 0, 0},
        {"a clock below the reserves", BLACK, 10, 0, 0, 10, defaults, 0, 0},
        {"one minute", WHITE, 60000, 0, 0, 0, defaults, 1113, 6903},
        {"pondering adds a quarter", WHITE, 60000, 0, 0, 0, pondering, 1391, 6903},
        {"black reads its own clock", BLACK, 60000, 1000, 0, 40, defaults, 2835, 16894},
        {"one move to go: all but the reserves", WHITE, 60000, 0, 1, 20, defaults, 59930, 59930},
        {"pondering never lifts the optimum above the maximum", WHITE, 60000, 0, 1, 20, pondering, 59930, 59930},
        {"fifty moves to go", WHITE, 60000, 0, 50, 20, defaults, 1286, 7867},
        {"eighty moves to go plan as fifty", WHITE, 60000, 0, 80, 20, defaults, 1286, 7867},
        {"no moves to go plan as fifty", WHITE, 60000, 0, 0, 20, defaults, 1286, 7867},
        {"ten moves to go with increment at an odd ply", BLACK, 60000, 500, 10, 41, pondering, 6813, 24825},
        {"a short emergency horizon", WHITE, 60000, 0, 10, 0, time_options(3, 1000, 500, 20, 80, false), 4716,
         22083},
        {"a long emergency horizon", WHITE, 60000, 0, 10, 0, time_options(50, 1000, 500, 20, 80, false), 4430,
         20740},
        {"horizon 0 keeps no time per move", WHITE, 60000, 0, 10, 0, time_options(0, 0, 5000, 20, 80, false), 4920,
         23043},
        // The minimum above what the clock can keep paying: a 40th of the
        // 2970 ms it can pay (74) and the shares.
        {"the minimum above the clock", WHITE, 3000, 0, 0, 0, time_options(40, 60, 30, 5000, 80, false), 106, 277},
        {"late in a long game", WHITE, 300000, 2000, 0, 90, time_options(5, 500, 100, 0, 120, false), 20247, 108524},
        {"forty moves in three minutes", WHITE, 180000, 0, 40, 0, time_options(0, 0, 0, 0, 100, false), 4815, 29046},
    };
    for (const BudgetCase<TimeOptions>& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBudget budget;
        budget.instability_factor.store(3.5);
        compute_time_budget(budget, clock_limits(c.us, c.time, c.increment, c.moves_to_go), c.us, c.ply, c.options);
        EXPECT_EQ(budget.optimum_time, c.optimum);
        EXPECT_EQ(budget.maximum_time, c.maximum);
        EXPECT_EQ(budget.instability_factor.load(), 1.0);
    }
}

TEST(R5TimeBudget, NearlyEmptyClockPlansNoMoreThanItHolds) {
    // The edge of one "Emergency Move Time" of 30 ms; the reserve of 90 ms
    // for a single move eats every clock up to 50 ms.
    const TimeOptions defaults = time_options(40, 60, 30, 20, 80, false);
    const TimeOptions pondering = time_options(40, 60, 30, 20, 80, true);
    expect_budget_cases(reserve_edge_cases(30, 20, FLOOR_MOVES_HELD, defaults), budget_for);
    expect_budget_cases(reserve_edge_cases(30, 20, FLOOR_MOVES_HELD, pondering), budget_for);
    // Where the clock holds 40 minimum thinking times beyond the reserve
    // the plan stands: the minimum thinking time. Below, the floor is a 40th
    // of the clock less the reserve: (100 - 30) / 40 = 1; one move to go
    // 1 + 100 - 90.
    const BudgetCase<TimeOptions> cases[] = {
        {"a negative clock", WHITE, -40, 0, 0, 0, defaults, 0, 0},
        {"a second", WHITE, 1000, 0, 0, 0, pondering, 20, 20},
        {"a tenth of a second", WHITE, 100, 0, 0, 0, pondering, 1, 1},
        {"a tenth of a second, one move to go", BLACK, 100, 0, 1, 30, defaults, 11, 11},
    };
    expect_budget_cases(cases, budget_for);

    for (const TimeOptions& options : {defaults, pondering, time_options(40, 0, 0, 20, 80, true),
                                        time_options(3, 1000, 500, 400, 150, false)})
        expect_budgets_within_the_clock(options, options.emergency_move_time, options.minimum_thinking_time,
                                        FLOOR_MOVES_HELD, budget_for);
}

// Clock words from the interface may be anything; the budget stays in range,
// within what the clock can pay and, where it can keep paying it, never
// below the minimum thinking time.
TEST(R5TimeBudget, ExtremeClockWords) {
    const TimeOptions options = time_options(50, 30000, 5000, 20, 1000, true);
    const int32_t words[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
    for (int32_t time : words)
        for (int32_t increment : words)
            for (int32_t moves_to_go : {INT32_MIN, -1, 0, 1, 7, INT32_MAX}) {
                SCOPED_TRACE(testing::Message() << time << " " << increment << " " << moves_to_go);
                TimeBudget budget;
                compute_time_budget(budget, clock_limits(WHITE, time, increment, moves_to_go), WHITE, 600, options);
                const int64_t payable = std::max<int64_t>(int64_t(time) - 5000, 0);
                EXPECT_GE(budget.optimum_time, std::min<int64_t>(20, payable / FLOOR_MOVES_HELD));
                EXPECT_LE(budget.optimum_time, budget.maximum_time);
                EXPECT_GE(budget.maximum_time, std::min<int64_t>(20, payable / FLOOR_MOVES_HELD));
                EXPECT_LE(budget.maximum_time, payable);
            }
}

// The budget reads this release's time options by name at each search.
class R5TimeOptions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisteredOptions::install(); }
    static void TearDownTestSuite() { RegisteredOptions::restore(); }
};

TEST_F(R5TimeOptions, ReadAtEachSearch) {
    const TimeOptions defaults = read_time_options();
    EXPECT_EQ(defaults.emergency_move_horizon, 40);
    EXPECT_EQ(defaults.emergency_base_time, 60);
    EXPECT_EQ(defaults.emergency_move_time, 30);
    EXPECT_EQ(defaults.minimum_thinking_time, 20);
    EXPECT_EQ(defaults.slow_mover, 80);
    EXPECT_TRUE(defaults.ponder);

    const std::vector<std::pair<const char*, const char*>> changes = {
        {"Emergency Move Horizon", "3"}, {"Emergency Base Time", "1000"}, {"Emergency Move Time", "500"},
        {"Minimum Thinking Time", "20"}, {"Slow Mover", "80"},           {"Ponder", "false"},
    };
    for (const auto& [name, value] : changes) RegisteredOptions::reset(name, value);
    TimeBudget budget;
    init_time_budget(budget, clock_limits(WHITE, 60000, 0, 10), WHITE, 0);
    EXPECT_EQ(budget.optimum_time, 4716);
    EXPECT_EQ(budget.maximum_time, 22083);

    RegisteredOptions::reset("Ponder", "true");
    RegisteredOptions::reset("Minimum Thinking Time", "5000");
    // The minimum thinking time above the clock: a 40th of the 2500 ms the
    // clock pays after one "Emergency Move Time" of 500 (62), and the shares.
    init_time_budget(budget, clock_limits(BLACK, 3000, 0, 0), BLACK, 1);
    EXPECT_EQ(budget.optimum_time, 88);
    EXPECT_EQ(budget.maximum_time, 120);
}

// ---------------------------------------------------------------------------
// Through quarnel-5: fast clocks
// ---------------------------------------------------------------------------

// Clocks that leave the search little: each search answers well before the
// side's time is gone, however deep it could go.
TEST(R5TimeSession, ShortClocksStopInTime) {
    struct Case {
        const char* go;
        int64_t below_ms;  // generous: a loaded machine adds to each answer
    } cases[] = {
        // One move to go: all but the reserves, about 610 ms.
        {"go wtime 700 btime 700 movestogo 1\n", 2500},
        // Nothing left: an answer at once.
        {"go wtime 1 btime 1\n", 1500},
        {"go wtime 0 btime 0\n", 1500},
        // Below the reserves of every horizon, with an increment.
        {"go wtime 50 btime 50 winc 20 binc 20\n", 1500},
    };
    Session session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.go);
        const auto start = SessionClock::now();
        const std::vector<std::string> lines = session.until_bestmove(std::string("position startpos\n") + c.go, 10000);
        ASSERT_FALSE(lines.empty());
        EXPECT_LT(ms_since(start), c.below_ms);
        EXPECT_TRUE(starts_with(lines.back(), "bestmove ")) << lines.back();
    }
    EXPECT_EQ(session.quit().exit_code, 0);
}

}  // namespace
