#include "search/time_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "protocol/options.h"
#include "protocol/uci.h"

double ply_importance(int ply) {
    // The smallest normal double keeps every weight above zero, so a share
    // never divides zero by zero late in very long games.
    return std::pow(1.0 + std::exp((ply - IMPORTANCE_SHIFT) / IMPORTANCE_SCALE), -IMPORTANCE_SKEW) +
           std::numeric_limits<double>::min();
}

namespace {

// The share of `time` for this move. The first ratio weights this move
// `ratio` times against the others; the second lets it take a `steal` share
// of the other moves' time on top of its own. The smaller one wins.
int time_share(int time, int moves_to_go, int ply, int slow_mover, double ratio, double steal) {
    const double this_move = ply_importance(ply) * slow_mover / 100.0;
    double other_moves = 0.0;
    // The engine moves every second ply.
    for (int i = 1; i < moves_to_go; ++i) other_moves += ply_importance(ply + 2 * i);

    const double first = ratio * this_move / (ratio * this_move + other_moves);
    const double second = (this_move + steal * other_moves) / (this_move + other_moves);
    return int(time * std::min(first, second));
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
    const int64_t minimum = options.minimum_thinking_time;
    const int64_t overhead = options.move_overhead;
    const int64_t remaining = limits.time[us];
    const int64_t increment = limits.increment[us];

    budget.instability_factor.store(1.0, std::memory_order_relaxed);

    // 64-bit arithmetic throughout: clock words from the interface may be
    // anything, and the sums below must not overflow.
    int64_t optimum = std::max(remaining, minimum);
    int64_t maximum = optimum;

    // A moves-to-go count below 1 is nonsense from the GUI: plan as if none
    // was given rather than spend the whole clock on this move.
    const int horizon = limits.moves_to_go > 0 ? std::min<int>(limits.moves_to_go, MOVE_HORIZON) : MOVE_HORIZON;

    // The strictest plan over every distance to the next time control: a
    // short one guards against a sudden control, a long one spends the
    // increments wisely. Each move to come keeps its overhead in reserve.
    for (int n = 1; n <= horizon; ++n) {
        int64_t left = remaining + increment * (n - 1) - overhead * (2 + std::min(n, OVERHEAD_MOVES_CAP));
        left = std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max());

        optimum = std::min(optimum, minimum + time_share_optimum(int(left), n, ply, options.slow_mover));
        maximum = std::min(maximum, minimum + time_share_maximum(int(left), n, ply, options.slow_mover));
    }

    // Time the opponent spends thinking is time this move gains back.
    if (options.ponder) optimum += optimum / 4;

    optimum = std::min(optimum, maximum);

    budget.optimum_time = int32_t(optimum);
    budget.maximum_time = int32_t(maximum);
}

TimeOptions read_time_options() {
    TimeOptions options;
    options.minimum_thinking_time = option_as_int("Minimum Thinking Time");
    options.move_overhead = option_as_int("Move Overhead");
    options.slow_mover = option_as_int("Slow Mover");
    options.ponder = option_as_int("Ponder") != 0;
    return options;
}

void init_time_budget(TimeBudget& budget, const SearchLimits& limits, Color us, int ply) {
    compute_time_budget(budget, limits, us, ply, read_time_options());
}
