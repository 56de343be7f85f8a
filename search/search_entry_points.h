// The exported face of a node search of release 6's form: the mate-distance
// conversions of table values, the counter moves of a frame, and the plain
// functions that instantiate the node, quiescence and split-point templates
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

Value score_to_hash(Value v, int ply) {
    if (v >= MATE_BOUND) return v + ply;
    if (v <= -MATE_BOUND) return v - ply;
    return v;
}

Value score_from_hash(Value v, int ply) {
    if (v == NO_VALUE) return NO_VALUE;
    if (v >= MATE_BOUND) return v - ply;
    if (v <= -MATE_BOUND) return v + ply;
    return v;
}

MovePair counter_moves_at(const Board& board, const SearchFrame* frame) {
    const Square s1 = move_to((frame - 1)->current_move);
    const Move* const entry = CounterMoveTable[piece_on(board, s1)][s1];
    return {entry[0], entry[1]};
}

Value search_root(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    return search_node<NODE_ROOT>(board, frame, alpha, beta, depth, cut_node);
}

Value search_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    return search_node<NODE_PV>(board, frame, alpha, beta, depth, cut_node);
}

Value search_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    return search_node<NODE_NON_PV>(board, frame, alpha, beta, depth, cut_node);
}

Value quiesce_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth) {
    return quiesce<true, false>(board, frame, alpha, beta, depth);
}

Value quiesce_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth) {
    return quiesce<true, true>(board, frame, alpha, beta, depth);
}

Value quiesce_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth) {
    return quiesce<false, false>(board, frame, alpha, beta, depth);
}

Value quiesce_non_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth) {
    return quiesce<false, true>(board, frame, alpha, beta, depth);
}

Value search_root_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    return search_at_split<NODE_ROOT>(board, frame, alpha, beta, depth, cut_node);
}

Value search_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node) {
    return search_at_split<NODE_PV>(board, frame, alpha, beta, depth, cut_node);
}

Value search_non_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth,
                             bool cut_node) {
    return search_at_split<NODE_NON_PV>(board, frame, alpha, beta, depth, cut_node);
}
