// The reduction, futility and move-count tables of release 3, filled once
// by init_search_tables and read-only afterwards. Depths of the futility
// and move-count tables are half plies, those of the reductions whole plies.
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int LMR_DEPTHS = 64;
constexpr int LMR_MOVES = 64;
constexpr int MARGIN_DEPTHS = 16;   // row 0 stays 0
constexpr int MARGIN_MOVES = 64;
constexpr int MOVE_LIMIT_DEPTHS = 32;

// Late-move reductions in half plies: [PV node][depth in plies][move number].
extern int8_t LateMoveReductions[2][LMR_DEPTHS][LMR_MOVES];
// Futility margins: [depth in half plies][move number].
extern int FutilityMargins[MARGIN_DEPTHS][MARGIN_MOVES];
// Quiet moves after which a zero-window node prunes: [depth in half plies].
extern int MoveCountLimits[MOVE_LIMIT_DEPTHS];

void init_search_tables();

// The reduction of a move at a node of `depth` half plies; both indices are
// clamped to the table.
inline int late_move_reduction(bool pv_node, Depth depth, int move_count) {
    const int plies = depth / 2;
    return LateMoveReductions[pv_node][plies < 63 ? (plies > 0 ? plies : 0) : 63]
                             [move_count < 63 ? (move_count > 0 ? move_count : 0) : 63];
}

// The futility margin of a depth (half plies) and a move count: none can be
// large enough from seven plies on, and below one half ply row 1 serves.
inline Value futility_margin_of(Depth depth, int move_count) {
    if (depth >= 14) return 60002;
    return FutilityMargins[depth > 1 ? depth : 1][move_count < 63 ? move_count : 63];
}
