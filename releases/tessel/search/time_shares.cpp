#include <algorithm>
#include <cstdint>
#include <limits>

#include "releases/tessel/search/instability_time.h"
#include "search/r4/importance_share.h"
#include "search/r4/time_budget.h"

namespace {

// This move's weight keeps the fraction of the percent: 71 x 7780 / 100 is
// 5523.8, not 5523.
double fractional_weight(int importance, int slow_mover) { return double(int64_t(importance) * slow_mover) / 100.0; }

}  // namespace

int64_t time_share_optimum(int64_t time, int moves_to_go, int ply, int slow_mover) {
    return importance_share(time, moves_to_go, ply, slow_mover, 1.0f, 0.0f, fractional_weight);
}

int64_t time_share_maximum(int64_t time, int moves_to_go, int ply, int slow_mover) {
    return importance_share(time, moves_to_go, ply, slow_mover, MAX_RATIO, STEAL_RATIO, fractional_weight);
}

void add_instability_time(TimeBudget& budget, double change_count) {
    const double extra = double(budget.optimum_time) * change_count / INSTABILITY_DIVISOR;
    // The count never goes below 0; the bound only keeps a huge count from
    // overflowing the conversion.
    const double bounded = std::clamp(extra, 0.0, double(std::numeric_limits<int32_t>::max()));
    budget.instability_extra_time.store(int32_t(bounded), std::memory_order_relaxed);
}
