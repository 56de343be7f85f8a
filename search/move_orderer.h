// Move ordering: the node search asks for one move at a time, and the
// orderer generates and scores moves in stages, so that a cut-off found
// early saves the work on the rest. Also the statistics tables the ordering
// reads and the search updates. The stage machine is shared with the other
// releases (move_orderer_stages.h); this file pair holds what is this
// release's own.
#pragma once

#include "core/board.h"
#include "core/movegen.h"
#include "core/types.h"
#include "search/move_orderer_base.h"
#include "search/move_orderer_limits.h"

struct SplitRecord;

// ---------------------------------------------------------------------------
// Statistics tables (HistoryTable, GainTable and CounterMoveTable are shared
// with the other releases, see move_orderer_base.h).
// ---------------------------------------------------------------------------

// Quiet moves that caused a cut-off after the move two plies back, newest first.
extern MovePairStats FollowupTable;

// ---------------------------------------------------------------------------
// The staged orderer.
// ---------------------------------------------------------------------------

constexpr int ORDER_KILLER_SLOTS = 6;  // killer pair, two counter moves, two follow-ups

struct MoveOrderer : OrdererFields<ORDER_KILLER_SLOTS> {
    Move followup_moves[2];

    // The release's numbers (search/move_orderer_limits.h).
    static constexpr Depth QUIET_SORT_DEPTH = ORDER_QUIET_SORT_DEPTH;
    static constexpr int EVASION_BIAS = ORDER_EVASION_BIAS;
    static constexpr Depth QCHECKS_DEPTH = ORDER_QCHECKS_DEPTH;
    static constexpr Depth QUIESCE_DEPTH = ORDER_QUIESCE_DEPTH;

    // Entering the killer stage: the killer pair of the node's frame, the
    // counter moves, then the follow-up moves, each unless already listed.
    static void fill_killers(MoveOrderer& orderer);
    // The exchange value a probe-cut capture must beat the threshold with.
    static Value exchange_value(const Board& board, Move m);
    // The TT move a captures-only quiescence node tries first (the
    // release's rule, search/quiesce_tt_move.cpp).
    static Move quiesce_tt_move(const Board& board, Move tt_move);
};

// Main and split searches. counter_moves and followup_moves point to two
// moves each.
void orderer_init_main(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const Move* counter_moves,
                       const Move* followup_moves, const SearchFrame* frame);
// The set-ups of quiescence and probe-cut, the next move, the internal steps
// and clear_statistics_tables, as every release declares them.
#include "search/orderer_calls.h"

// After the quiet move `move` caused a cut-off at the node of `frame`:
// killers, history (bonus for it, malus for the `count` quiet moves tried
// before it), counter move and follow-up move.
void record_cutoff_move(const Board& board, SearchFrame* frame, Move move, Depth depth,
                        const Move* quiets_before, int count);
