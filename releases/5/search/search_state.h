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
#include "releases/tessel/search/late_move_tables.h"  // the search tables
#include "search/move_orderer.h"
#include "search/r4/search_globals.h"
#include "search/root_entries.h"
#include "search/stop_flags.h"
#include "search/time_budget.h"

// ---------------------------------------------------------------------------
// Root moves and the globals of one search: release 4's
// (search/r4/search_globals.h, over this release's limits and time budget),
// with the count of best-move changes as release 6 keeps it.
// ---------------------------------------------------------------------------

// Longest principal line a root entry holds (it is rebuilt from the table
// below ply 120), and the line with its closing MOVE_NONE.
constexpr int PV_LENGTH_LIMIT = MAX_PLY - 1;

extern double best_move_changes;          // grows when the root's best move changes, halved per iteration
