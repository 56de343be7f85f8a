#include "search/time_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "protocol/uci.h"
#include "tests/time_budget_cases.h"

namespace {

using BudgetCase = ::BudgetCase<TimeOptions>;

constexpr TimeOptions DEFAULTS_NO_PONDER{20, 30, 80, false};
constexpr TimeOptions DEFAULTS_PONDER{20, 30, 80, true};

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

TEST(TimeBudget, BudgetForClocksPliesAndOptions) {
    const BudgetCase cases[] = {
        {"one minute, no increment", WHITE, 60000, 0, 0, 0, DEFAULTS_NO_PONDER, 1113, 6903},
        {"pondering adds a quarter", WHITE, 60000, 0, 0, 0, DEFAULTS_PONDER, 1391, 6903},
        {"increment of one second", WHITE, 60000, 1000, 0, 0, DEFAULTS_NO_PONDER, 2025, 12645},
        {"black reads its own clock", BLACK, 60000, 1000, 0, 0, DEFAULTS_NO_PONDER, 2025, 12645},
        {"one move to go plans the present move", WHITE, 10000, 0, 1, 0, DEFAULTS_NO_PONDER, 9930, 9930},
        {"pondering never lifts the optimum over the maximum", WHITE, 10000, 0, 1, 0, DEFAULTS_PONDER, 9930, 9930},
        {"eighty moves to go plan as fifty", WHITE, 60000, 0, 80, 0, DEFAULTS_NO_PONDER, 1113, 6903},
        {"fifty moves to go", WHITE, 60000, 0, 50, 0, DEFAULTS_NO_PONDER, 1113, 6903},
        {"ten moves to go", WHITE, 60000, 0, 10, 0, DEFAULTS_NO_PONDER, 4891, 22904},
        {"ten moves to go with increment at an odd ply", BLACK, 60000, 500, 10, 41, DEFAULTS_PONDER, 6813, 24825},
        {"reserve exceeds the time of a long horizon", WHITE, 1000, 0, 0, 0, DEFAULTS_NO_PONDER, 20, 20},
        {"negative moves to go plan as none", WHITE, 1000, 0, -5, 0, DEFAULTS_NO_PONDER, 20, 20},
        {"negative moves to go plan as none, long clock", WHITE, 60000, 0, -1, 0, DEFAULTS_NO_PONDER, 1113, 6903},
        // The minimum thinking time is a floor of the plan, not of the
        // clock: what the clock cannot pay, the move does not get.
        {"less than the minimum thinking time", WHITE, 5, 0, 0, 0, DEFAULTS_NO_PONDER, 0, 0},
        {"flag fallen", WHITE, 0, 0, 0, 0, DEFAULTS_PONDER, 0, 0},
        {"negative clock", BLACK, -500, 0, 0, 0, DEFAULTS_NO_PONDER, 0, 0},
        {"late in the game moves matter less", WHITE, 300000, 2000, 0, 80, DEFAULTS_NO_PONDER, 13610, 78933},
        {"one ply later", WHITE, 300000, 2000, 0, 81, DEFAULTS_NO_PONDER, 13630, 79028},
        {"other options", WHITE, 180000, 0, 40, 30, TimeOptions{0, 100, 120, false}, 6845, 38841},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBudget budget;
        budget.instability_factor = 3.5;
        compute_time_budget(budget, clock_limits(c.us, c.time, c.increment, c.moves_to_go), c.us, c.ply,
                            c.options);
        EXPECT_EQ(budget.optimum_time, c.optimum);
        EXPECT_EQ(budget.maximum_time, c.maximum);
        EXPECT_EQ(budget.instability_factor.load(), 1.0);
    }
}

TEST(TimeBudget, ExtremeClockWordsStayInRange) {
    const int32_t huge = std::numeric_limits<int32_t>::max();
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t words[][3] = {{huge, huge, 0}, {huge, 0, 1}, {lowest, lowest, 0}, {1000, huge, 50}, {huge, lowest, -3}};
    for (const auto& w : words) {
        SCOPED_TRACE(testing::Message() << w[0] << " " << w[1] << " " << w[2]);
        TimeBudget budget;
        compute_time_budget(budget, clock_limits(WHITE, w[0], w[1], w[2]), WHITE, 0, DEFAULTS_PONDER);
        // The minimum thinking time wherever the clock can keep paying it.
        const int64_t payable = std::max<int64_t>(int64_t(w[0]) - 30, 0);
        EXPECT_GE(budget.optimum_time, std::min<int64_t>(20, payable / FLOOR_MOVES_HELD));
        EXPECT_LE(budget.optimum_time, budget.maximum_time);
        EXPECT_LE(budget.maximum_time, payable);
    }
}

TEST(TimeBudget, NearlyEmptyClockPlansNoMoreThanItHolds) {
    // The edge of one "Move Overhead" of 30 ms; its reserve of 90 ms for a
    // single move eats every clock up to 50 ms.
    expect_budget_cases(reserve_edge_cases(30, 20, FLOOR_MOVES_HELD, DEFAULTS_NO_PONDER), budget_for);
    expect_budget_cases(reserve_edge_cases(30, 20, FLOOR_MOVES_HELD, DEFAULTS_PONDER), budget_for);
    const BudgetCase cases[] = {
        // Where the clock holds 40 minimum thinking times beyond the reserve
        // the plan stands: 20 from the horizons whose reserve eats the clock.
        {"a second", WHITE, 1000, 0, 0, 0, DEFAULTS_NO_PONDER, 20, 20},
        {"just 40 floors beyond the reserve", BLACK, 830, 0, 0, 161, DEFAULTS_PONDER, 20, 20},
        {"a millisecond less: (829 - 30) / 40", BLACK, 829, 0, 0, 161, DEFAULTS_PONDER, 19, 19},
        // Below, the floor is a 40th of the clock less the reserve: (100 -
        // 30) / 40 = 1; one move to go 1 + 100 - 90; (500 - 30) / 40 = 11.
        {"a tenth of a second", WHITE, 100, 0, 0, 0, DEFAULTS_NO_PONDER, 1, 1},
        {"a tenth of a second, one move to go", WHITE, 100, 0, 1, 0, DEFAULTS_NO_PONDER, 11, 11},
        {"half a second late in the game", BLACK, 500, 0, 0, 161, DEFAULTS_PONDER, 11, 11},
        // With no overhead the floor of 15 ms is 0, and 50 moves to come
        // leave this one nothing of the clock, 1 ms at most.
        {"no overhead, 15 ms", WHITE, 15, 0, 0, 0, TimeOptions{20, 0, 80, false}, 0, 1},
        {"no overhead, 15 ms, one move to go", WHITE, 15, 0, 1, 0, TimeOptions{20, 0, 80, false}, 15, 15},
    };
    expect_budget_cases(cases, budget_for);

    for (const TimeOptions& options : {DEFAULTS_NO_PONDER, DEFAULTS_PONDER, TimeOptions{20, 0, 80, true},
                                        TimeOptions{200, 100, 150, true}})
        expect_budgets_within_the_clock(options, options.move_overhead, options.minimum_thinking_time, FLOOR_MOVES_HELD,
                                        budget_for);
}

TEST(TimeBudget, PlyImportanceFallsAndStaysPositive) {
    EXPECT_NEAR(ply_importance(0), 1.0, 1e-3);
    double previous = ply_importance(0);
    for (int ply = 1; ply < 2000; ++ply) {
        const double importance = ply_importance(ply);
        EXPECT_LE(importance, previous) << ply;
        EXPECT_GT(importance, 0.0) << ply;
        previous = importance;
    }
    EXPECT_LT(ply_importance(400), 0.01);
}

TEST(TimeBudget, SharesOfOneMoveAndOfMany) {
    // With one move to go every share is the whole time.
    EXPECT_EQ(time_share_optimum(5000, 1, 10, 80), 5000);
    EXPECT_EQ(time_share_maximum(5000, 1, 10, 80), 5000);
    // The maximum weights this move seven times but steals at most a third.
    for (int n : {2, 5, 20, 50}) {
        SCOPED_TRACE(n);
        const int optimum = time_share_optimum(100000, n, 0, 100);
        const int maximum = time_share_maximum(100000, n, 0, 100);
        EXPECT_LT(optimum, maximum);
        EXPECT_LE(maximum, optimum + 33001);
        EXPECT_GE(optimum, 100000 / n - 1000);
    }
    EXPECT_EQ(time_share_optimum(0, 30, 0, 80), 0);
}

}  // namespace
