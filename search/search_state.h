// What every search thread shares: the reduction and move-count tables
// built at start-up, the root moves, the stop flags and the globals of the
// one search that runs at a time.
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

constexpr int REDUCTION_DEPTHS = 64;  // the search clamps depth to 63
constexpr int REDUCTION_MOVES = 64;   // and the move number to 63
constexpr int MOVE_COUNT_DEPTHS = 16; // move-count pruning only below depth 16

// Late-move reductions in plies: [pv node][improving][depth][move number].
extern int8_t ReductionTable[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
// Quiet moves after which a node at this depth prunes: [improving][depth].
extern int MoveCountTable[2][MOVE_COUNT_DEPTHS];

void init_search_tables();

// The reduction of a move at a node; depth and move number are clamped.
inline int reduction_of(bool pv_node, bool improving, Depth depth, int move_count) {
    return ReductionTable[pv_node][improving][depth < 63 ? depth : 63][move_count < 63 ? move_count : 63];
}

// ---------------------------------------------------------------------------
// Root moves.
// ---------------------------------------------------------------------------

struct RootEntry {
    Value score = -INFINITE_VALUE;          // from the latest finished search of the move
    Value previous_score = -INFINITE_VALUE; // score at the start of the current iteration
    std::vector<Move> line;                 // principal line, starting with the root move

    RootEntry() = default;
    explicit RootEntry(Move move) : line{move} {}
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
extern double best_move_changes;          // grows when the root's best move changes
extern Value DrawValueTable[COLOR_NB];    // score of a draw for each side
extern TimeBudget time_budget;            // filled at the start of each search
extern SetupStackHolder search_setup_stack; // records of the moves before root_board
