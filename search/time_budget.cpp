#include "search/time_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "protocol/uci.h"
#include "search/time_plan.h"

double ply_importance(int ply) {
    // The smallest normal double keeps every weight above zero, so a share
    // never divides zero by zero late in very long games.
    return std::pow(1.0 + std::exp((ply - IMPORTANCE_SHIFT) / IMPORTANCE_SCALE), -IMPORTANCE_SKEW) +
           std::numeric_limits<double>::min();
}

namespace {

// The share of `time` for this move, weighed by importance against the
// moves to come.
int time_share(int time, int moves_to_go, int ply, int slow_mover, double ratio, double steal) {
    const double this_move = ply_importance(ply) * slow_mover / 100.0;
    double other_moves = 0.0;
    // The engine moves every second ply.
    for (int i = 1; i < moves_to_go; ++i) other_moves += ply_importance(ply + 2 * i);

    return int(time * share_ratio(this_move, other_moves, ratio, steal));
}

}  // namespace

int time_share_optimum(int time, int moves_to_go, int ply, int slow_mover) {
    return time_share(time, moves_to_go, ply, slow_mover, 1.0, 0.0);
}

int time_share_maximum(int time, int moves_to_go, int ply, int slow_mover) {
    return time_share(time, moves_to_go, ply, slow_mover, MAX_RATIO, STEAL_RATIO);
}

void compute_time_budget(TimeBudget& budget, const SearchLimits& limits, Color us, int ply,
                         const TimeOptions& options) {
    const int64_t remaining = limits.time[us];
    const int64_t increment = limits.increment[us];
    // The floor is spent only while the clock can keep paying it: with less
    // than FLOOR_MOVES floors left beyond the reserve, each move gets that
    // share of what the clock can pay instead. Spent in full down to the
    // reserve, the floor would leave every long game on a nearly empty clock
    // at the mercy of one slow answer.
    const int64_t minimum = std::min<int64_t>(options.minimum_thinking_time,
                                              payable_time(remaining, answer_reserve(options)) / FLOOR_MOVES);

    budget.instability_factor.store(1.0, std::memory_order_relaxed);

    // Never below that floor. Each horizon keeps the release's reserve for
    // its moves.
    const TimePlan plan = plan_over_horizons(
        std::max(remaining, minimum), remaining, increment, planning_horizon(limits.moves_to_go, MOVE_HORIZON),
        minimum, options.ponder, answer_reserve(options), [&](int n) { return time_reserve(options, n); },
        [&](int64_t left, int n) { return time_share_optimum(share_time_ms(left), n, ply, options.slow_mover); },
        [&](int64_t left, int n) { return time_share_maximum(share_time_ms(left), n, ply, options.slow_mover); });

    budget.optimum_time = int32_t(plan.optimum);
    budget.maximum_time = int32_t(plan.maximum);
}

void init_time_budget(TimeBudget& budget, const SearchLimits& limits, Color us, int ply) {
    compute_time_budget(budget, limits, us, ply, read_time_options());
}
