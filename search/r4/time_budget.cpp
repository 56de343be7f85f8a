#include "search/r4/time_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "protocol/options.h"
#include "protocol/r4/uci.h"
#include "search/time_plan.h"

int ply_importance(int ply) { return PlyImportanceTable[std::clamp(ply, 0, PLY_IMPORTANCE_SIZE - 1)]; }

namespace {

// The share of `time` for this move, weighed by importance against the
// moves to come; the weights are integers.
int64_t time_share(int64_t time, int moves_to_go, int ply, int slow_mover, float ratio, float steal) {
    // Every ply from the table's end on weighs the same, so a clamped ply
    // plans alike and keeps the sums below from overflowing.
    ply = std::clamp(ply, 0, PLY_IMPORTANCE_SIZE - 1);
    const int64_t this_move = int64_t(ply_importance(ply)) * slow_mover / 100;
    int64_t other_moves = 0;
    // The engine moves every second ply.
    for (int i = 1; i < moves_to_go; ++i) other_moves += ply_importance(ply + 2 * i);

    // A slow mover below 100 can weigh a late lone move as nothing: it then
    // keeps the whole time, as it does with any weight.
    return int64_t(std::floor(double(time) * share_ratio(double(this_move), double(other_moves), ratio, steal)));
}

}  // namespace

int64_t time_share_optimum(int64_t time, int moves_to_go, int ply, int slow_mover) {
    return time_share(time, moves_to_go, ply, slow_mover, 1.0f, 0.0f);
}

int64_t time_share_maximum(int64_t time, int moves_to_go, int ply, int slow_mover) {
    return time_share(time, moves_to_go, ply, slow_mover, MAX_RATIO, STEAL_RATIO);
}

void compute_time_budget(TimeBudget& budget, const SearchLimits& limits, int ply, Color us,
                         const TimeOptions& options) {
    // A negative clock plans like an empty one.
    const int64_t remaining = std::max<int64_t>(limits.time[us], 0);
    const int64_t increment = limits.increment[us];
    const int64_t base_time = options.emergency_base_time;
    const int64_t move_time = options.emergency_move_time;
    const int emergency_horizon = options.emergency_move_horizon;

    budget.instability_extra_time.store(0, std::memory_order_relaxed);

    // The plan starts from the whole clock, so an empty clock plans nothing.
    // A base reserve and one per move to come, up to the emergency horizon,
    // cover transmission delays.
    const TimePlan plan = plan_over_horizons(
        remaining, remaining, increment, planning_horizon(limits.moves_to_go, MOVE_HORIZON),
        options.minimum_thinking_time, options.ponder,
        [&](int n) { return base_time + move_time * std::min(n, emergency_horizon); },
        [&](int64_t left, int n) { return time_share_optimum(left, n, ply, options.slow_mover); },
        [&](int64_t left, int n) { return time_share_maximum(left, n, ply, options.slow_mover); });

    budget.optimum_time = int32_t(plan.optimum);
    budget.maximum_time = int32_t(plan.maximum);
}

TimeOptions read_time_options() {
    TimeOptions options;
    options.emergency_move_horizon = option_as_int("Emergency Move Horizon");
    options.emergency_base_time = option_as_int("Emergency Base Time");
    options.emergency_move_time = option_as_int("Emergency Move Time");
    options.minimum_thinking_time = option_as_int("Minimum Thinking Time");
    options.slow_mover = option_as_int("Slow Mover");
    options.ponder = option_as_int("Ponder") != 0;
    return options;
}

void init_time_budget(TimeBudget& budget, const SearchLimits& limits, int ply, Color us) {
    compute_time_budget(budget, limits, ply, us, read_time_options());
}

void add_instability_time(TimeBudget& budget, int changes_now, int changes_before) {
    const int64_t optimum = budget.optimum_time;
    const int64_t extra = int64_t(changes_now) * (optimum / 2) + int64_t(changes_before) * (optimum / 3);
    budget.instability_extra_time.store(
        int32_t(std::clamp<int64_t>(extra, 0, std::numeric_limits<int32_t>::max())), std::memory_order_relaxed);
}
