// What every release's node search exports alike: the mate-distance
// conversions of table values (in the scale of the including release) and
// the plain functions that instantiate the node search's templates
// (search_node, quiesce, search_at_split) for the driver and the thread
// pool. The search.cpp that defines those templates includes this header
// once, after them and outside its anonymous namespace, so the definitions
// bind to that program's templates; no other file includes it.
#pragma once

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
