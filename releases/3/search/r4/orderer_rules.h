// What release 3's move orderer takes from its release, in place of release
// 4's: the frame's killer pair as its only killer-like moves, recaptures
// only from quiescence depth -10 down, and a main orderer that sets a
// capture aside as bad by a threshold drawn from the node's static
// evaluation and beta.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"

struct MoveOrderer;
struct SearchFrame;

// The killer pair, copied from the node's frame at set-up.
constexpr int ORDER_KILLER_SLOTS = 2;

struct OrdererRules {
    // Captures only from quiescence depth -4 to -9, below that recaptures.
    static constexpr Depth QUIESCE_DEPTH = -9;
};

// Main and split searches. Root and PV nodes pass minus infinite as beta,
// which sets no capture aside.
void orderer_init_main(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const SearchFrame* frame, Value beta);
