// Time allocation: how much of the clock one move may use. The plan spreads
// the remaining time over the moves to come, weighted by how much each move
// matters at its point of the game, and keeps the strictest plan over every
// possible distance to the next time control.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/types.h"
#include "search/time_options.h"

struct SearchLimits;

// Filled by the main search thread before the clock thread starts; the
// clock thread reads it during the search. Only the instability factor
// changes while the clock runs, so only it needs to be atomic.
struct TimeBudget {
    int32_t optimum_time = 0;  // milliseconds the search aims to use
    int32_t maximum_time = 0;  // milliseconds the search may use at most
    std::atomic<double> instability_factor{1.0};
};

constexpr int MOVE_HORIZON = 50;          // most moves planned ahead
constexpr double MAX_RATIO = 7.0;         // weight of this move for the maximum
constexpr double STEAL_RATIO = 0.33;      // share of the other moves' time the maximum may take
constexpr double IMPORTANCE_SHIFT = 59.8; // ply around which importance falls
constexpr double IMPORTANCE_SCALE = 9.3;  // plies over which it falls
constexpr double IMPORTANCE_SKEW = 0.172; // exponent of the importance curve
constexpr int FLOOR_MOVES = 40;           // moves the clock must hold at the minimum thinking time

// Weight of the move played at `ply`; always above zero.
double ply_importance(int ply);

// Shares of `time` milliseconds for this move when `moves_to_go` (>= 1)
// moves must be played with it.
int time_share_optimum(int time, int moves_to_go, int ply, int slow_mover);
int time_share_maximum(int time, int moves_to_go, int ply, int slow_mover);

// The budget for the side `us` at game ply `ply` under the given options.
void compute_time_budget(TimeBudget& budget, const SearchLimits& limits, Color us, int ply,
                         const TimeOptions& options);

// compute_time_budget with the current option values (read_time_options).
void init_time_budget(TimeBudget& budget, const SearchLimits& limits, Color us, int ply);
