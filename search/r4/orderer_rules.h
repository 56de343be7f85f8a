// What release 4's move orderer (search/r4/move_orderer.h) takes from its
// release: the killer-like slots, the quiescence depth below which only
// recaptures are tried, and the set-up of the main orderer. A release whose
// orderer differs only in these shadows this header with its own.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"

struct MoveOrderer;
struct SearchFrame;

// Killer pair and up to two counter moves.
constexpr int ORDER_KILLER_SLOTS = 4;

struct OrdererRules {
    // Captures only from quiescence depth -4 to -13, below that recaptures.
    static constexpr Depth QUIESCE_DEPTH = -13;
};

// Main and split searches; counter_moves points to the node's two counter
// moves, which are copied.
void orderer_init_main(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const Move* counter_moves,
                       const SearchFrame* frame);
