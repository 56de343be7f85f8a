// What every search thread of release 5 shares: the reduction and
// move-count tables built at start-up, the root moves, the stop flags and
// the globals of the one search that runs at a time. Depths the node search
// passes in are half plies (one ply = 2).
#pragma once

#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/scales.h"
#include "core/types.h"
#include "protocol/uci.h"
#include "search/move_orderer.h"
#include "search/r4/search_globals.h"
#include "search/root_entries.h"
#include "search/stop_flags.h"
#include "search/time_budget.h"

// ---------------------------------------------------------------------------
// Search tables, filled once by init_search_tables and read-only afterwards.
// ---------------------------------------------------------------------------

constexpr int REDUCTION_DEPTHS = 64;   // whole plies; the search clamps to 63
constexpr int REDUCTION_MOVES = 64;    // the search clamps the move number to 63
constexpr int MOVE_COUNT_DEPTHS = 32;  // half plies; move-count pruning only below 16 plies

// Late-move reductions in half plies: [pv node][improving][depth in plies][move number].
extern int8_t LateMoveReductions[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
// Quiet moves after which a zero-window node prunes: [improving][depth in half plies].
extern int MoveCountLimits[2][MOVE_COUNT_DEPTHS];

void init_search_tables();

// The reduction (half plies) of a move at a node of `depth` half plies; the
// table is indexed by whole plies, and both indices are clamped.
inline int reduction_of(bool pv_node, bool improving, Depth depth, int move_count) {
    const int plies = depth / 2;
    return LateMoveReductions[pv_node][improving][plies < 63 ? (plies > 0 ? plies : 0) : 63]
                             [move_count < 63 ? (move_count > 0 ? move_count : 0) : 63];
}

// ---------------------------------------------------------------------------
// Root moves and the globals of one search: release 4's
// (search/r4/search_globals.h, over this release's limits and time budget),
// with the count of best-move changes as release 6 keeps it.
// ---------------------------------------------------------------------------

// Longest principal line a root entry holds (it is rebuilt from the table
// below ply 120), and the line with its closing MOVE_NONE.
constexpr int PV_LENGTH_LIMIT = MAX_PLY - 1;

extern double best_move_changes;          // grows when the root's best move changes, halved per iteration
