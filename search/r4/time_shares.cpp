/*
 * Computes this move's share of a stretch of time and the extra time for an unstable best move;
 * both shares use one formula and differ only in the ratio and the steal share.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "search/r4/importance_share.h"
#include "search/r4/time_budget.h"

namespace {

// This move's weight in whole units: the percent is applied to the integer
// importance and truncated.
double integer_weight(int importance, int slow_mover) { return double(int64_t(importance) * slow_mover / 100); }

}  // namespace

int64_t time_share_optimum(int64_t time, int moves_to_go, int ply, int slow_mover) {
    return importance_share(time, moves_to_go, ply, slow_mover, 1.0f, 0.0f, integer_weight);
}

int64_t time_share_maximum(int64_t time, int moves_to_go, int ply, int slow_mover) {
    return importance_share(time, moves_to_go, ply, slow_mover, MAX_RATIO, STEAL_RATIO, integer_weight);
}

void add_instability_time(TimeBudget& budget, int changes_now, int changes_before) {
    const int64_t optimum = budget.optimum_time;
    // With an optimum of 3000 ms, two changes now and one before, this is 2 * 1500 + 1 * 1000 =
    // 4000 ms.
    const int64_t extra = int64_t(changes_now) * (optimum / 2) + int64_t(changes_before) * (optimum / 3);
    budget.instability_extra_time.store(
        int32_t(std::clamp<int64_t>(extra, 0, std::numeric_limits<int32_t>::max())), std::memory_order_relaxed);
}
