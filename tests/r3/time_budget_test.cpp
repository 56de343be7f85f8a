// Release 3 plans its time with release 4's budget over its own option
// table: the emergency reserves it registers decide how much of a nearly
// empty clock a move may take.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "protocol/options.h"
#include "protocol/r4/uci.h"
#include "search/r4/time_budget.h"
#include "tests/driver_support.h"
#include "tests/time_budget_cases.h"

namespace {

class R3TimeBudget : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisteredOptions::install(); }
    static void TearDownTestSuite() { RegisteredOptions::restore(); }
};

// The budget of one move as a search plans it, with the options of the
// program's table (the case's options only name them).
std::pair<int64_t, int64_t> registered_budget(Color us, int32_t time, int32_t increment, int32_t moves_to_go, int ply,
                                              const TimeOptions&) {
    TimeBudget budget;
    init_time_budget(budget, clock_limits<SearchLimits>(us, time, increment, moves_to_go), ply, us);
    return {budget.optimum_time, budget.maximum_time};
}

TEST_F(R3TimeBudget, NearlyEmptyClockPlansNoMoreThanItHolds) {
    const TimeOptions defaults = read_time_options();
    ASSERT_EQ(defaults.emergency_move_time, 70);
    ASSERT_EQ(defaults.minimum_thinking_time, 20);

    // The edge of one "Emergency Move Time" of 70 ms; the reserve of 270 ms
    // for a single move eats every clock up to 90 ms. One move to go with
    // 300 ms: 300 - 270 + 20.
    expect_budget_cases(reserve_edge_cases(70, 20, FLOOR_PAID_ONCE, defaults), registered_budget);
    const BudgetCase<TimeOptions> cases[] = {
        {"three tenths, one move to go", WHITE, 300, 0, 1, 30, defaults, 50, 50},
    };
    expect_budget_cases(cases, registered_budget);
    expect_budgets_within_the_clock(defaults, 70, 20, FLOOR_PAID_ONCE, registered_budget);
}

}  // namespace
