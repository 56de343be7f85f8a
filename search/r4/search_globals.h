// The root moves and the globals of the one search that runs at a time,
// alike in every release that searches with search/r4/search.cpp and in
// release 5 (over its own limits and time budget, which its shadows of
// protocol/r4/uci.h and search/r4/time_budget.h name). Each release's
// search_state.h adds its tables and its count of best-move changes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/r4/scales.h"
#include "core/types.h"
#include "protocol/r4/uci.h"
#include "search/r4/time_budget.h"
#include "search/root_entries.h"
#include "search/stop_flags.h"

// ---------------------------------------------------------------------------
// Root moves.
// ---------------------------------------------------------------------------

struct RootEntry {
    Value score = -INFINITE_VALUE;          // from the latest finished search of the move
    Value previous_score = -INFINITE_VALUE; // score at the start of the current iteration
    std::vector<Move> line;                 // principal line: the root move first, MOVE_NONE last

    RootEntry() : RootEntry(MOVE_NONE) {}
    explicit RootEntry(Move move) : line{move, MOVE_NONE} {}
};

// ---------------------------------------------------------------------------
// Globals of the one search that runs at a time. start_search refills the
// board, root entries, limits and start time; the rest the driver fills.
// They keep what the last search left until the next one starts.
// ---------------------------------------------------------------------------

extern Board root_board;                  // the main search thread searches on it
extern std::vector<RootEntry> root_entries;
extern SearchLimits search_limits;        // the search's copy of the "go" limits
extern int64_t search_start_time;         // milliseconds at the hand-over
extern int line_index;                    // principal line being searched now
extern unsigned line_count;               // principal lines searched in this search
extern Value DrawValueTable[COLOR_NB];    // score of a draw for each side
extern TimeBudget time_budget;            // filled at the start of each search
extern SetupStackHolder search_setup_stack; // records of the moves before root_board
