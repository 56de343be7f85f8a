// The share of a remaining time that one move gets under release 4's plan:
// its weight against the summed importance of the moves to come. Releases
// built on release 4 differ only in how they turn this move's importance
// and the "Slow Mover" percent into its weight.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "search/r4/time_budget.h"
#include "search/time_plan.h"

// this_weight(importance, slow_mover) gives this move's weight as a double.
template <class ThisWeight>
int64_t importance_share(int64_t time, int moves_to_go, int ply, int slow_mover, float ratio, float steal,
                         ThisWeight this_weight) {
    // Every ply from the table's end on weighs the same, so a clamped ply
    // plans alike and keeps the sums below from overflowing.
    ply = std::clamp(ply, 0, PLY_IMPORTANCE_SIZE - 1);
    const double this_move = this_weight(ply_importance(ply), slow_mover);
    int64_t other_moves = 0;
    // The engine moves every second ply.
    for (int i = 1; i < moves_to_go; ++i) other_moves += ply_importance(ply + 2 * i);

    // A slow mover below 100 can weigh a late lone move as nothing: it then
    // keeps the whole time, as it does with any weight.
    return int64_t(std::floor(double(time) * share_ratio(this_move, double(other_moves), ratio, steal)));
}
