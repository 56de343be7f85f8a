#include "search/r4/time_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "protocol/options.h"
#include "protocol/r4/uci.h"
#include "tests/time_budget_cases.h"

namespace {

// The importance table is a constant of the program: check it where the
// compiler builds it.
static_assert(PlyImportanceTable[0] == 7780 && PlyImportanceTable[511] == 1);

TEST(R4PlyImportance, MatchesTheKnownRowsAndTheRoundingBetweenThem) {
    const struct {
        int ply;
        int importance;
    } rows[] = {
        // The rows every table must hold.
        {0, 7780}, {20, 7778}, {40, 7627}, {60, 6841}, {80, 5364}, {100, 3765}, {120, 2538},
        {160, 1160}, {200, 591}, {300, 105}, {400, 15}, {511, 1},
        // Flat to ply 19.
        {1, 7780}, {19, 7780},
        // Between rows: 7778 - 151 * 10 / 20 = 7702.5 - 0.5 away from zero.
        {30, 7702}, {50, 7234}, {110, 3151}, {250, 348}, {450, 9},
        // The tail: 2 down to ply 504, then 1.
        {503, 2}, {504, 2}, {505, 1}, {510, 1},
    };
    for (const auto& r : rows) EXPECT_EQ(PlyImportanceTable[r.ply], r.importance) << "ply " << r.ply;
}

TEST(R4PlyImportance, NeverIncreasesAndEndsAtPly504) {
    int last_above_one = -1;
    for (int p = 0; p < PLY_IMPORTANCE_SIZE; ++p) {
        if (p > 0) {
            EXPECT_LE(PlyImportanceTable[p], PlyImportanceTable[p - 1]) << "ply " << p;
        }
        EXPECT_GE(PlyImportanceTable[p], 1) << "ply " << p;
        if (PlyImportanceTable[p] > 1) last_above_one = p;
    }
    EXPECT_EQ(last_above_one, 504);
}

TEST(R4PlyImportance, PliesOutsideTheTableUseItsEnds) {
    const struct {
        int ply;
        int importance;
    } rows[] = {{511, 1}, {512, 1}, {600, 1}, {std::numeric_limits<int>::max(), 1}, {-1, 7780},
                {std::numeric_limits<int>::min(), 7780}};
    for (const auto& r : rows) EXPECT_EQ(ply_importance(r.ply), r.importance) << "ply " << r.ply;
}

TEST(R4TimeShare, SharesOfOneAndSeveralMoves) {
    const struct {
        const char* name;
        int64_t time;
        int moves_to_go, ply, slow_mover;
        int64_t optimum, maximum;
    } cases[] = {
        // A single move takes everything, whatever the ratios.
        {"one move", 10000, 1, 0, 100, 10000, 10000},
        // Two equal moves: half for the optimum; the maximum steals a third
        // of the other move's time: 10000 * (1 + 0.33f) / 2, rounded down.
        {"two moves in the opening", 10000, 2, 0, 100, 5000, 6650},
        {"thirty moves from ply 100, slow mover 80", 10000, 30, 100, 80, 436, 2420},
        // A weight of 1 * 50 / 100 is 0 in integers: a lone move still
        // gets the whole time, never a division of zero by zero.
        {"a weightless lone move", 4730, 1, 505, 50, 4730, 4730},
        // A clock plus many increments may pass 32 bits.
        {"two moves with five billion ms", 5000000000, 2, 0, 100, 2500000000, 3325000032},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(time_share_optimum(c.time, c.moves_to_go, c.ply, c.slow_mover), c.optimum);
        EXPECT_EQ(time_share_maximum(c.time, c.moves_to_go, c.ply, c.slow_mover), c.maximum);
    }
}

using BudgetCase = ::BudgetCase<TimeOptions>;

// Emergency horizon, base time, move time, minimum thinking time, slow mover, ponder.
constexpr TimeOptions DEFAULTS_PONDER{40, 200, 70, 20, 100, true};
constexpr TimeOptions DEFAULTS_NO_PONDER{40, 200, 70, 20, 100, false};

constexpr TimeOptions with_emergency(int horizon, int base, int move_time) {
    return TimeOptions{horizon, base, move_time, 20, 100, false};
}
constexpr TimeOptions with_thinking(int minimum, int slow_mover) {
    return TimeOptions{40, 200, 70, minimum, slow_mover, false};
}

SearchLimits clock_limits(Color us, int32_t time, int32_t increment, int32_t moves_to_go) {
    return clock_limits<SearchLimits>(us, time, increment, moves_to_go);
}

constexpr int32_t INT32_TOP = std::numeric_limits<int32_t>::max();

// This release's budget of one move, {optimum, maximum}.
std::pair<int64_t, int64_t> budget_for(Color us, int32_t time, int32_t increment, int32_t moves_to_go, int ply,
                                       const TimeOptions& options) {
    TimeBudget budget;
    compute_time_budget(budget, clock_limits(us, time, increment, moves_to_go), ply, us, options);
    return {budget.optimum_time, budget.maximum_time};
}

TEST(R4TimeBudget, BudgetForClocksPliesAndOptions) {
    const BudgetCase cases[] = {
        {"one minute", WHITE, 60000, 0, 0, 0, DEFAULTS_NO_PONDER, 1340, 8135},
        {"pondering adds a quarter", WHITE, 60000, 0, 0, 0, DEFAULTS_PONDER, 1675, 8135},
        {"increment of one second", WHITE, 60000, 1000, 0, 0, DEFAULTS_NO_PONDER, 2475, 15111},
        {"black reads its own clock", BLACK, 60000, 1000, 0, 0, DEFAULTS_NO_PONDER, 2475, 15111},
        // One move: 10000 - 200 - 70 + 20.
        {"one move to go plans the present move", WHITE, 10000, 0, 1, 0, DEFAULTS_NO_PONDER, 9750, 9750},
        {"pondering never lifts the optimum over the maximum", WHITE, 10000, 0, 1, 0, DEFAULTS_PONDER, 9750, 9750},
        {"eighty moves to go plan as fifty", WHITE, 60000, 0, 80, 0, DEFAULTS_NO_PONDER, 1340, 8135},
        {"fifty moves to go", WHITE, 60000, 0, 50, 0, DEFAULTS_NO_PONDER, 1340, 8135},
        {"no moves to go plans as none given", WHITE, 60000, 0, 0, 0, DEFAULTS_NO_PONDER, 1340, 8135},
        {"negative moves to go plan as none given", WHITE, 60000, 0, -3, 0, DEFAULTS_NO_PONDER, 1340, 8135},
        {"ten moves to go", WHITE, 60000, 0, 10, 0, DEFAULTS_NO_PONDER, 5930, 23482},
        // The starting value is the clock itself: nothing left, nothing planned.
        {"flag fallen", WHITE, 0, 0, 0, 0, DEFAULTS_PONDER, 0, 0},
        {"negative clock plans as an empty one", BLACK, -500, 0, 0, 0, DEFAULTS_PONDER, 0, 0},
        // Below the 3000 ms reserve of forty moves only the minimum is left.
        {"short clock keeps the minimum thinking time", WHITE, 2999, 0, 0, 0, DEFAULTS_PONDER, 20, 20},
        {"short clock with one move to go", WHITE, 2999, 0, 1, 0, DEFAULTS_PONDER, 2749, 2749},
        {"a negative increment eats the long horizons", WHITE, 60000, -5000, 0, 0, DEFAULTS_NO_PONDER, 20, 20},
        {"late in the game moves matter less", WHITE, 300000, 2000, 0, 80, DEFAULTS_NO_PONDER, 16761, 93450},
        {"ply 511", WHITE, 300000, 2000, 0, 511, DEFAULTS_NO_PONDER, 7920, 49395},
        {"ply 600 plans as ply 511", WHITE, 300000, 2000, 0, 600, DEFAULTS_NO_PONDER, 7920, 49395},
        {"a weightless lone move keeps its time", WHITE, 5000, 0, 1, 505, with_thinking(20, 50), 4750, 4750},
        // The time left for many moves passes 32 bits and is planned in
        // full: the present move alone is the strictest plan here.
        {"the largest clock and increment", WHITE, INT32_TOP, INT32_TOP, 0, 0, DEFAULTS_NO_PONDER, 2147483397,
         2147483397},
        {"a billion ms and a hundred million per move", WHITE, 1000000000, 100000000, 0, 0, DEFAULTS_NO_PONDER,
         131371582, 646749793},
        {"two billion ms and a billion per move", BLACK, 2000000000, 1000000000, 0, 0, DEFAULTS_NO_PONDER,
         1051676980, 1994999813},
        {"the largest clock alone", WHITE, INT32_TOP, 0, 0, 0, DEFAULTS_NO_PONDER, 49748112, 305740363},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBudget budget;
        budget.instability_extra_time = 12345;
        compute_time_budget(budget, clock_limits(c.us, c.time, c.increment, c.moves_to_go), c.ply, c.us, c.options);
        EXPECT_EQ(budget.optimum_time, c.optimum);
        EXPECT_EQ(budget.maximum_time, c.maximum);
        EXPECT_EQ(budget.instability_extra_time.load(), 0);
    }
}

TEST(R4TimeBudget, EmergencyAndThinkingOptions) {
    const BudgetCase cases[] = {
        // Without a per-move reserve only the base time is kept.
        {"horizon 0", WHITE, 60000, 0, 0, 0, with_emergency(0, 200, 70), 1405, 8533},
        {"no reserve at all", WHITE, 60000, 0, 0, 0, with_emergency(50, 0, 0), 1409, 8562},
        {"a base time near the clock", WHITE, 40000, 0, 0, 0, with_emergency(40, 30000, 70), 186, 1045},
        {"a large move time over five moves", WHITE, 60000, 0, 5, 0, with_emergency(40, 200, 5000), 6980, 16167},
        {"no minimum thinking time", WHITE, 60000, 0, 0, 0, with_thinking(0, 100), 1320, 8115},
        {"a long minimum thinking time", WHITE, 60000, 0, 0, 0, with_thinking(5000, 100), 6320, 13115},
        {"slow mover 200", WHITE, 60000, 0, 0, 40, with_thinking(20, 200), 3598, 18215},
        {"slow mover 10", WHITE, 60000, 0, 0, 40, with_thinking(20, 10), 210, 1324},
    };
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TimeBudget budget;
        compute_time_budget(budget, clock_limits(c.us, c.time, c.increment, c.moves_to_go), c.ply, c.us, c.options);
        EXPECT_EQ(budget.optimum_time, c.optimum);
        EXPECT_EQ(budget.maximum_time, c.maximum);
    }
}

TEST(R4TimeBudget, NearlyEmptyClockPlansNoMoreThanItHolds) {
    // The edge of one "Emergency Move Time" of 70 ms; the reserve of 270 ms
    // for a single move eats every clock up to 90 ms.
    expect_budget_cases(reserve_edge_cases(70, 20, FLOOR_PAID_ONCE, DEFAULTS_NO_PONDER), budget_for);
    expect_budget_cases(reserve_edge_cases(70, 20, FLOOR_PAID_ONCE, DEFAULTS_PONDER), budget_for);
    const BudgetCase cases[] = {
        // Where the clock can pay it the plan stands: the minimum thinking
        // time; one move to go 300 - 270 + 20.
        {"half a second", WHITE, 500, 0, 0, 0, DEFAULTS_PONDER, 20, 20},
        {"three tenths, one move to go", BLACK, 300, 0, 1, 30, DEFAULTS_NO_PONDER, 50, 50},
        {"no move time: the whole clock", WHITE, 15, 0, 0, 0, with_emergency(40, 0, 0), 15, 15},
    };
    expect_budget_cases(cases, budget_for);

    for (const TimeOptions& options : {DEFAULTS_NO_PONDER, DEFAULTS_PONDER, with_emergency(40, 0, 0),
                                        with_emergency(5, 1000, 300), with_thinking(500, 150)})
        expect_budgets_within_the_clock(options, options.emergency_move_time, options.minimum_thinking_time,
                                        FLOOR_PAID_ONCE, budget_for);
}

TEST(R4TimeBudget, InstabilityAddsHalvesAndThirdsOfTheOptimum) {
    const struct {
        int32_t optimum;
        int changes_now, changes_before;
        int32_t extra;
    } cases[] = {
        {1000, 2, 1, 1333}, {1000, 0, 0, 0}, {1000, 1, 0, 500}, {1000, 0, 1, 333},
        // Each division truncates on its own: 3 * (7 / 2) + 2 * (7 / 3).
        {7, 3, 2, 13}, {0, 5, 5, 0},
        // A wildly unstable search stays within 32 bits.
        {INT32_TOP, 1000, 1000, INT32_TOP},
    };
    for (const auto& c : cases) {
        TimeBudget budget;
        budget.optimum_time = c.optimum;
        add_instability_time(budget, c.changes_now, c.changes_before);
        EXPECT_EQ(budget.instability_extra_time.load(), c.extra)
            << c.optimum << " " << c.changes_now << " " << c.changes_before;
        EXPECT_EQ(budget.optimum_time, c.optimum);
    }
}

// The budget reads the release's options by name, at every search.
TEST(R4TimeBudget, ReadsTheEmergencyAndThinkingOptions) {
    const OptionTable saved = Options;
    Options = OptionTable{};
    register_options(Options);

    const TimeOptions defaults = read_time_options();
    EXPECT_EQ(defaults.emergency_move_horizon, 40);
    EXPECT_EQ(defaults.emergency_base_time, 200);
    EXPECT_EQ(defaults.emergency_move_time, 70);
    EXPECT_EQ(defaults.minimum_thinking_time, 20);
    EXPECT_EQ(defaults.slow_mover, 100);
    EXPECT_TRUE(defaults.ponder);

    const struct {
        const char* name;
        const char* value;
    } settings[] = {{"Emergency Move Horizon", "7"}, {"emergency base time", "1500"}, {"Emergency Move Time", "0"},
                    {"Minimum Thinking Time", "250"}, {"Slow Mover", "35"}, {"Ponder", "false"}};
    for (const auto& s : settings) assign_option_value(Options[s.name], s.value);
    const TimeOptions changed = read_time_options();
    EXPECT_EQ(changed.emergency_move_horizon, 7);
    EXPECT_EQ(changed.emergency_base_time, 1500);
    EXPECT_EQ(changed.emergency_move_time, 0);
    EXPECT_EQ(changed.minimum_thinking_time, 250);
    EXPECT_EQ(changed.slow_mover, 35);
    EXPECT_FALSE(changed.ponder);

    // And the budget follows them: one move with 10000 ms keeps
    // 10000 - 1500 + 250 = 8750 ms.
    TimeBudget budget;
    init_time_budget(budget, clock_limits(WHITE, 10000, 0, 1), 0, WHITE);
    EXPECT_EQ(budget.optimum_time, 8750);
    EXPECT_EQ(budget.maximum_time, 8750);

    Options = saved;
}

}  // namespace
