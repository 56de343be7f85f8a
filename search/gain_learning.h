// What the node searches of every release learn at a node from the quiet
// move that led to it.
#pragma once

#include <algorithm>

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"

// The gain of the previous quiet move: how much the evaluation moved. Only
// a plain move whose both evaluations are known teaches anything.
template <class Frame>
inline void learn_gain(const Board& board, const Frame* frame) {
    const Move previous = (frame - 1)->current_move;
    if (board.state->captured_type == NO_PIECE_TYPE && frame->static_eval != NO_VALUE &&
        (frame - 1)->static_eval != NO_VALUE && previous != MOVE_NONE && previous != MOVE_NULL &&
        move_kind(previous) == NORMAL) {
        const Square s = move_to(previous);
        const Piece p = piece_on(board, s);
        GainTable[p][s] = std::max(GainTable[p][s] - 1, -(frame - 1)->static_eval - frame->static_eval);
    }
}
