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
// Root moves.
// ---------------------------------------------------------------------------

// Longest principal line a root entry holds (it is rebuilt from the table
// below ply 120), and the line with its closing MOVE_NONE.
constexpr int PV_LENGTH_LIMIT = MAX_PLY - 1;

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
extern int64_t search_start_time;         // milliseconds (now_ms) at the hand-over
extern int line_index;                    // principal line being searched now
extern unsigned line_count;               // principal lines searched in this search
extern double best_move_changes;          // grows when the root's best move changes, halved per iteration
extern Value DrawValueTable[COLOR_NB];    // score of a draw for each side
extern TimeBudget time_budget;            // filled at the start of each search
extern SetupStackHolder search_setup_stack; // records of the moves before root_board
