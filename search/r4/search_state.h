// What every search thread of release 4 shares: the reduction, futility and
// move-count tables built at start-up, the root moves, the stop flags and
// the globals of the one search that runs at a time. Depths the node search
// passes in are half plies (one ply = 2).
#pragma once

#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/r4/scales.h"
#include "core/types.h"
#include "protocol/r4/uci.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search_globals.h"
#include "search/r4/time_budget.h"
#include "search/root_entries.h"
#include "search/stop_flags.h"

// ---------------------------------------------------------------------------
// Search tables, filled once by init_search_tables and read-only afterwards.
// ---------------------------------------------------------------------------

constexpr int REDUCTION_DEPTHS = 64;   // whole plies; the search clamps to 63
constexpr int REDUCTION_MOVES = 64;    // the search clamps the move number to 63
constexpr int FUTILITY_DEPTHS = 16;    // half plies; row 0 stays 0
constexpr int FUTILITY_MOVES = 64;
constexpr int MOVE_COUNT_DEPTHS = 32;  // half plies

// Late-move reductions in half plies: [pv node][improving][depth in plies][move number].
extern int8_t ReductionTable[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
// Futility margins: [depth in half plies][move number].
extern int FutilityMarginTable[FUTILITY_DEPTHS][FUTILITY_MOVES];
// Quiet moves after which a node prunes: [improving][depth in half plies].
extern int MoveCountTable[2][MOVE_COUNT_DEPTHS];

void init_search_tables();

// The reduction (half plies) of a move at a node of `depth` half plies; the
// table is indexed by whole plies, and both indices are clamped.
inline int reduction_of(bool pv_node, bool improving, Depth depth, int move_count) {
    const int plies = depth / 2;
    return ReductionTable[pv_node][improving][plies < 63 ? (plies > 0 ? plies : 0) : 63]
                         [move_count < 63 ? (move_count > 0 ? move_count : 0) : 63];
}

// The count of best-move changes the driver keeps; the root moves and the
// other globals of a search are in search/r4/search_globals.h.
extern int best_move_changes;             // changes of the root's best move in this iteration
extern int previous_best_move_changes;    // the count of the iteration before
