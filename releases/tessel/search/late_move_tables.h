// The reduction and move-count tables of releases Tessel and 5, filled once
// by init_search_tables and read-only afterwards: reductions in half plies
// indexed by whole plies, move-count limits by half plies. Each release's
// search_tables.cpp fills them its own way.
#pragma once

#include <cstdint>

#include "core/types.h"

constexpr int REDUCTION_DEPTHS = 64;   // whole plies; the search clamps to 63
constexpr int REDUCTION_MOVES = 64;    // the search clamps the move number to 63
constexpr int MOVE_COUNT_DEPTHS = 32;  // half plies

// Late-move reductions in half plies: [pv node][improving][depth in plies][move number].
extern int8_t LateMoveReductions[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
// Moves after which a zero-window node prunes quiet ones: [improving][depth in half plies].
extern int MoveCountLimits[2][MOVE_COUNT_DEPTHS];

void init_search_tables();

// The reduction (half plies) of a move at a node of `depth` half plies; the
// table is indexed by whole plies, and both indices are clamped.
inline int reduction_of(bool pv_node, bool improving, Depth depth, int move_count) {
    const int plies = depth / 2;
    return LateMoveReductions[pv_node][improving][plies < 63 ? (plies > 0 ? plies : 0) : 63]
                             [move_count < 63 ? (move_count > 0 ? move_count : 0) : 63];
}
