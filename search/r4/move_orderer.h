// Move ordering of release 4: the staged orderer of the base release with
// its own killer-like slots (release 4: the killer pair and two counter
// moves, no follow-up moves), quiescence stage choice, history bound,
// evasion scores and quiet-sorting depth. Depths are in half plies. The
// slots, the recapture depth and the main set-up are the release's
// (search/r4/orderer_rules.h, which a release may shadow).
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"
#include "search/r4/orderer_rules.h"

struct SearchFrame;
struct SplitRecord;

// History entries never leave -1999..1999.
constexpr int HISTORY_LIMIT = 1999;

struct MoveOrderer : OrdererFields<ORDER_KILLER_SLOTS> {
    // The remaining quiet moves are sorted from three plies on.
    static constexpr Depth QUIET_SORT_DEPTH = 6;
    // Captures among the evasions come before the quiet ones, losing
    // evasions after all of them.
    static constexpr int EVASION_BIAS = 2000;
    // Quiescence tries quiet checks from depth -3 up, captures only from -4
    // to the release's depth, and below that only recaptures.
    static constexpr Depth QCHECKS_DEPTH = -3;
    static constexpr Depth QUIESCE_DEPTH = OrdererRules::QUIESCE_DEPTH;

    // Entering the killer stage: the release's killer-like moves (release
    // 4: the killer pair of the node's frame, then the counter moves that
    // differ from it).
    static void fill_killers(MoveOrderer& orderer);
    // The exchange value a probe-cut capture must beat the threshold with.
    static Value exchange_value(const Board& board, Move m);
    // The TT move a captures-only quiescence node keeps: only a capture in
    // the broad sense (a promotion, en passant, or a move onto a piece).
    static Move quiesce_tt_move(const Board& board, Move tt_move);
};

// The orderer's calls: set-ups, the next move and the internal steps
// (release 4: quiet checks from depth -3, captures only down
// to QUIESCE_DEPTH, then recaptures only).
#include "search/orderer_calls.h"
