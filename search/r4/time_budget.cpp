#include "search/r4/time_budget.h"

#include <algorithm>
#include <cstdint>

#include "protocol/r4/uci.h"
#include "search/time_plan.h"

int ply_importance(int ply) { return PlyImportanceTable[std::clamp(ply, 0, PLY_IMPORTANCE_SIZE - 1)]; }

void compute_time_budget(TimeBudget& budget, const SearchLimits& limits, int ply, Color us,
                         const TimeOptions& options) {
    // A negative clock plans like an empty one.
    const int64_t remaining = std::max<int64_t>(limits.time[us], 0);
    const int64_t increment = limits.increment[us];

    budget.instability_extra_time.store(0, std::memory_order_relaxed);

    // The plan starts from the whole clock, so an empty clock plans nothing.
    // A base reserve and one per move to come, up to the emergency horizon,
    // cover transmission delays.
    const TimePlan plan = plan_over_horizons(
        remaining, remaining, increment, planning_horizon(limits.moves_to_go, MOVE_HORIZON),
        options.minimum_thinking_time, options.ponder, answer_reserve(options),
        [&](int n) { return time_reserve(options, n); },
        [&](int64_t left, int n) { return time_share_optimum(left, n, ply, options.slow_mover); },
        [&](int64_t left, int n) { return time_share_maximum(left, n, ply, options.slow_mover); });

    budget.optimum_time = int32_t(plan.optimum);
    budget.maximum_time = int32_t(plan.maximum);
}

void init_time_budget(TimeBudget& budget, const SearchLimits& limits, int ply, Color us) {
    compute_time_budget(budget, limits, ply, us, read_time_options());
}
