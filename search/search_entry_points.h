// The exported face of a node search of release 6's form: the counter moves
// of a frame, and (search/node_entry_points.h) the mate-distance
// conversions of table values and the plain functions that instantiate the
// node, quiescence and split-point templates
// for the driver and the thread pool. The search.cpp that defines those
// templates (search_node, quiesce, search_at_split) includes this header
// once, after them, so the definitions below bind to that program's
// templates; no other file includes it.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/move_orderer_base.h"
#include "search/search.h"
#include "search/search_state.h"

MovePair counter_moves_at(const Board& board, const SearchFrame* frame) {
    const Square s1 = move_to((frame - 1)->current_move);
    const Move* const entry = CounterMoveTable[piece_on(board, s1)][s1];
    return {entry[0], entry[1]};
}

#include "search/node_entry_points.h"
