// Tessel's time allocation: release 4's plan over the horizons and its
// importance table, with this move's weight kept in floating point (the
// "Slow Mover" percent no longer truncates it), and the instability time
// drawn from the decaying count of best-move changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "protocol/r4/uci.h"
#include "releases/tessel/search/instability_time.h"
#include "search/r4/time_budget.h"
#include "tests/time_budget_cases.h"

namespace {

TEST(TesselTimeShare, ThisMovesWeightKeepsItsFraction) {
    expect_time_shares(
        {
            // 71 x 7780 / 100 = 5523.8 against the next move's 7780 (in
            // whole units it would weigh 5523 and plan 41516 and 60816).
            {"slow mover 71 keeps .8", 100000, 2, 0, 71, 41520, 60818},
            // 70 x 7780 / 100 = 5446.0 exactly: the same as whole units.
            {"slow mover 70 divides evenly", 100000, 2, 0, 70, 41176, 60588},
            {"thirty moves from ply 100, slow mover 99", 60000, 30, 100, 99, 3205, 16993},
            {"forty moves from ply 20, slow mover 130", 123457, 40, 20, 130, 4794, 27218},
            // A single move to go takes the whole time, whatever its weight.
            {"one move", 10000, 1, 0, 100, 10000, 10000},
            {"one move late in the game", 10000, 1, 300, 71, 10000, 10000},
            {"one move of weight one half", 4730, 1, 505, 50, 4730, 4730},
            // A clock plus many increments may pass 32 bits.
            {"five billion ms over two moves", 5000000000, 2, 0, 71, 2076023391, 3040935710},
        },
        time_share_optimum, time_share_maximum);
}

// This release's budget of one move, {optimum, maximum}.
std::pair<int64_t, int64_t> budget_for(Color us, int32_t time, int32_t increment, int32_t moves_to_go, int ply,
                                       const TimeOptions& options) {
    TimeBudget budget;
    compute_time_budget(budget, clock_limits<SearchLimits>(us, time, increment, moves_to_go), ply, us, options);
    return {budget.optimum_time, budget.maximum_time};
}

TEST(TesselTimeBudget, PlansWithTheTesselShares) {
    // Emergency horizon, base time, move time, minimum thinking time, slow mover, ponder.
    constexpr TimeOptions SLOW_71{40, 200, 70, 20, 71, false};
    constexpr TimeOptions SLOW_71_PONDER{40, 200, 70, 20, 71, true};
    constexpr TimeOptions DEFAULTS{40, 200, 70, 20, 100, false};
    const BudgetCase<TimeOptions> cases[] = {
        {"one minute, slow mover 71", WHITE, 60000, 0, 0, 0, SLOW_71, 963, 6029},
        {"increment and pondering at ply 40", BLACK, 60000, 1000, 0, 40, SLOW_71_PONDER, 3092, 14973},
        {"forty moves to go at ply 60", WHITE, 300000, 0, 40, 60, SLOW_71, 9000, 53230},
        // One move to go: the whole clock less the reserves, plus the minimum:
        // 10000 - 200 - 70 + 20.
        {"one move to go", WHITE, 10000, 0, 1, 10, DEFAULTS, 9750, 9750},
        {"no moves to go", WHITE, 60000, 0, 0, 0, SLOW_71, 963, 6029},
        {"negative moves to go plan as none given", WHITE, 60000, 0, -3, 0, SLOW_71, 963, 6029},
        {"flag fallen", WHITE, 0, 0, 0, 0, SLOW_71_PONDER, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBudget budget;
        budget.instability_extra_time = 4321;
        const SearchLimits limits = clock_limits<SearchLimits>(c.us, c.time, c.increment, c.moves_to_go);
        compute_time_budget(budget, limits, c.ply, c.us, c.options);
        EXPECT_EQ(budget.optimum_time, c.optimum);
        EXPECT_EQ(budget.maximum_time, c.maximum);
        EXPECT_EQ(budget.instability_extra_time.load(), 0);
    }
}

TEST(TesselTimeBudget, NearlyEmptyClockPlansNoMoreThanItHolds) {
    // Tessel's defaults: horizon 40, base time 60, move time 30, minimum 20,
    // slow mover 70. The edge of one "Emergency Move Time" of 30 ms; the
    // reserve of 90 ms for a single move eats every clock up to 50 ms.
    constexpr TimeOptions DEFAULTS{40, 60, 30, 20, 70, false};
    constexpr TimeOptions PONDER{40, 60, 30, 20, 70, true};
    expect_budget_cases(reserve_edge_cases(30, 20, FLOOR_PAID_ONCE, DEFAULTS), budget_for);
    expect_budget_cases(reserve_edge_cases(30, 20, FLOOR_PAID_ONCE, PONDER), budget_for);
    // Where the clock can pay it the plan stands: the minimum thinking
    // time; one move to go 100 - 90 + 20.
    const BudgetCase<TimeOptions> cases[] = {
        {"a tenth of a second", WHITE, 100, 0, 0, 0, PONDER, 20, 20},
        {"a tenth of a second, one move to go", BLACK, 100, 0, 1, 30, DEFAULTS, 30, 30},
    };
    expect_budget_cases(cases, budget_for);

    for (const TimeOptions& options : {DEFAULTS, PONDER, TimeOptions{40, 0, 0, 20, 71, true},
                                        TimeOptions{3, 500, 250, 400, 130, false}})
        expect_budgets_within_the_clock(options, options.emergency_move_time, options.minimum_thinking_time,
                                        FLOOR_PAID_ONCE, budget_for);
}

TEST(TesselTimeBudget, InstabilityTimeFromTheDecayingChangeCount) {
    constexpr int32_t INT32_TOP = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t optimum;
        double count;
        int32_t extra;
    } cases[] = {
        {1400, 1.0, 1000},
        {1400, 0.0, 0},
        // Truncated toward zero: 1000 x 0.8 / 1.4 = 571.43, 2000 x 0.64 / 1.4 = 914.29.
        {1000, 0.8, 571},
        {2000, 0.64, 914},
        {3000, 2.5, 5357},
        {7, 0.1, 0},
        {0, 3.0, 0},
        // A huge count stays within 32 bits.
        {INT32_TOP, 1000.0, INT32_TOP},
    };
    for (const auto& c : cases) {
        TimeBudget budget;
        budget.optimum_time = c.optimum;
        // The new time replaces the one before, it is not added to it.
        budget.instability_extra_time = 999;
        add_instability_time(budget, c.count);
        EXPECT_EQ(budget.instability_extra_time.load(), c.extra) << c.optimum << " x " << c.count;
        EXPECT_EQ(budget.optimum_time, c.optimum);
    }
}

}  // namespace
