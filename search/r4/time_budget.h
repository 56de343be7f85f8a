// Time allocation of release 4: the optimum and maximum time of one move,
// planned over the moves to come with a table of move importance by game
// ply, integer importance sums, a reserve from the emergency options, and an
// extra amount in milliseconds when the best move is unstable.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/types.h"
#include "search/emergency_time.h"

struct SearchLimits;

// Filled by the main search thread before the clock thread starts; the
// clock thread reads it during the search. Only the extra time changes
// while the clock runs, so only it needs to be atomic.
struct TimeBudget {
    int32_t optimum_time = 0;  // milliseconds the search aims to use
    int32_t maximum_time = 0;  // milliseconds the search may use at most
    std::atomic<int32_t> instability_extra_time{0};  // ms added while the best move is unstable
};

constexpr int MOVE_HORIZON = 50;        // most moves planned ahead
constexpr float MAX_RATIO = 7.0f;       // weight of this move for the maximum
constexpr float STEAL_RATIO = 0.33f;    // share of the other moves' time the maximum may take

constexpr int PLY_IMPORTANCE_SIZE = 512;

namespace time_detail {

struct ImportanceRow {
    int ply;
    int importance;
};

// The importance at the plies where it is known; between two of them it
// falls in a straight line. Flat to ply 19, then down to 1 from ply 505.
constexpr ImportanceRow IMPORTANCE_ROWS[] = {
    {0, 7780},   {19, 7780},  {20, 7778},  {40, 7627},  {60, 6841}, {80, 5364},
    {100, 3765}, {120, 2538}, {160, 1160}, {200, 591},  {300, 105}, {400, 15},
    {504, 2},    {505, 1},    {511, 1}};

// numerator / denominator (> 0) to the nearest integer, halves away from zero.
constexpr int rounded_quotient(int numerator, int denominator) {
    return numerator >= 0 ? (2 * numerator + denominator) / (2 * denominator)
                          : -((-2 * numerator + denominator) / (2 * denominator));
}

struct ImportanceTable {
    int entries[PLY_IMPORTANCE_SIZE] = {};

    constexpr ImportanceTable() {
        for (std::size_t r = 0; r + 1 < std::size(IMPORTANCE_ROWS); ++r) {
            const ImportanceRow a = IMPORTANCE_ROWS[r], b = IMPORTANCE_ROWS[r + 1];
            for (int p = a.ply; p <= b.ply; ++p)
                entries[p] = a.importance +
                             rounded_quotient((b.importance - a.importance) * (p - a.ply), b.ply - a.ply);
        }
    }
    constexpr int operator[](int ply) const { return entries[ply]; }
};

}  // namespace time_detail

// Weight of the move played at a game ply; never increases with the ply.
inline constexpr time_detail::ImportanceTable PlyImportanceTable{};

// PlyImportanceTable entry of `ply`; plies beyond the table use its last
// entry (and a negative ply its first).
int ply_importance(int ply);

// Shares of `time` milliseconds for this move when `moves_to_go` (>= 1)
// moves must be played with it. The time is 64-bit: the budget plans with a
// clock plus up to 49 increments, which 32 bits need not hold; a share is
// never more than the time it is taken from.
int64_t time_share_optimum(int64_t time, int moves_to_go, int ply, int slow_mover);
int64_t time_share_maximum(int64_t time, int moves_to_go, int ply, int slow_mover);

// The budget for the side `us` at game ply `ply` under the given options.
void compute_time_budget(TimeBudget& budget, const SearchLimits& limits, int ply, Color us,
                         const TimeOptions& options);

// compute_time_budget with the current option values (read_time_options).
void init_time_budget(TimeBudget& budget, const SearchLimits& limits, int ply, Color us);

// After an iteration: extra time from the best-move changes of this
// iteration and of the one before.
void add_instability_time(TimeBudget& budget, int changes_now, int changes_before);
