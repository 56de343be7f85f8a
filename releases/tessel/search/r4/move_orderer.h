// Move ordering of quarnel-tessel: release 4's staged orderer (killer pair
// and two counter moves, losing captures last, quiets sorted from three
// plies) whose quiescence offers quiet checks only at depth -1 and above and
// falls back to recaptures from depth -10 down. Release 4's move_orderer.cpp
// builds it for this program from the constants below (release 4's header
// fixes the quiet-check depth, so this one takes its place). Depths are in
// half plies.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"
// Release 4's killer slots (the killer pair and two counter moves) and its
// main set-up.
#include "search/r4/orderer_rules.h"

// History entries never leave -1999..1999.
constexpr int HISTORY_LIMIT = 1999;

struct MoveOrderer : OrdererFields<ORDER_KILLER_SLOTS> {
    // The remaining quiet moves are sorted from three plies on.
    static constexpr Depth QUIET_SORT_DEPTH = 6;
    // Captures among the evasions come before the quiet ones, losing
    // evasions after all of them.
    static constexpr int EVASION_BIAS = 2000;
    // Quiescence tries quiet checks at its first ply only (depth 0 and -1),
    // captures only from -2 to -9, and below that only recaptures: the
    // shorter checking horizon keeps the quiescence trees small.
    static constexpr Depth QCHECKS_DEPTH = -1;
    static constexpr Depth QUIESCE_DEPTH = -9;

    // Entering the killer stage: the killer pair of the node's frame, then
    // the counter moves that differ from it.
    static void fill_killers(MoveOrderer& orderer);
    // The exchange value a probe-cut capture must beat the threshold with.
    static Value exchange_value(const Board& board, Move m);
    // The TT move a captures-only quiescence node keeps: only a capture in
    // the broad sense (a promotion, en passant, or a move onto a piece).
    static Move quiesce_tt_move(const Board& board, Move tt_move);
};

#include "search/orderer_calls.h"
