// What every search thread of release Tessel shares: the reduction and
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
#include "releases/tessel/search/late_move_tables.h"  // the search tables
#include "search/r4/move_orderer.h"
#include "search/r4/search_globals.h"
#include "search/r4/time_budget.h"
#include "search/root_entries.h"
#include "search/stop_flags.h"

// The count of best-move changes the driver keeps; the root moves and the
// other globals of a search are release 4's (search/r4/search_globals.h).
// Changes of the root's best move, fading by 0.8 per iteration: 0 at the
// start of a search, +1 per change.
extern double best_move_change_count;
