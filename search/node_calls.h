// The entry points of a node search that every release declares alike: the
// mate-distance conversions of table values, the root, open-window and
// zero-window nodes, the move loops at a split point and the quiescence
// search. The frames, the depth units and the frame array are each
// release's (its search.h, which includes this).
#pragma once

#include "core/types.h"

struct Board;
struct SearchFrame;

// Mate scores are stored relative to the stored position and read back
// relative to the root.
Value score_to_hash(Value v, int ply);
Value score_from_hash(Value v, int ply);

// The root of one iteration: searches the root entries from `line_index`
// on in the window (alpha, beta) and writes their scores and lines.
Value search_root(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
// An open-window node on a principal line; depth is one ply or more.
Value search_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
// A zero-window node (beta == alpha + 1); depth is one ply or more.
Value search_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// The move loops at a split point, one per node kind, on a thread's own
// copy of the board and of the frames around the split node (whose
// split_record is the record). Called with the record's lock held; they
// return with it held. Results pass through the record; the value returned
// is not used.
Value search_root_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
Value search_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
Value search_non_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// Quiescence: the caller picks the routine by PV-ness and by whether the
// side to move is in check. The node searches call them with depth 0; each
// child is searched a ply (ONE_PLY) shallower.
Value quiesce_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_non_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
