// The node search: the root of each iteration, open-window nodes on a
// principal line, zero-window nodes, and the quiescence search below them.
// Every value is seen from the side to move at the node. The depth units
// and the frames are the release's (search/search_frame.h, which release 5
// shadows); the entry points are declared alike for every release
// (search/node_calls.h).
#pragma once

#include <array>

#include "core/scales.h"
#include "core/types.h"
#include "search/node_calls.h"
#include "search/search_frame.h"

struct Board;

// Which move loop a node runs; a split record keeps it so that helpers run
// the same kind of loop at the split point.
enum NodeKind : int { NODE_ROOT = 0, NODE_PV = 1, NODE_NON_PV = 2 };

// Two moves of a statistics-table entry, newest first.
using MovePair = std::array<Move, 2>;

// Line buffers hold a whole line and its terminating MOVE_NONE.
constexpr int PV_BUFFER_SIZE = MAX_PLY + 1;

// destination = move, then child's moves up to its MOVE_NONE, then MOVE_NONE.
void splice_pv(Move* destination, Move move, const Move* child);

// Pieces of the move loops, exposed for tests.

// The counter moves of the node at `frame` (the quiet moves that refuted
// the previous move), copied when the move loop is set up. The table entry
// may change while the loop runs: the node's own singular test, its
// descendants and other threads record cut-offs into it. The loop's order
// and its reductions both keep the pair it started with.
MovePair counter_moves_at(const Board& board, const SearchFrame* frame);

// The late-move reduction (in ONE_PLY units) of the quiet move m, just made
// on `board`: the table's value (PV class for open-window and root nodes),
// one ply more at a zero-window node expected to fail high, else one unit
// more when the moved piece's history on its target is negative; one ply
// less for a counter move. Release 6 gives a ply back for a move of a
// piece that loses material on its target.
int late_move_reduction(const Board& board, Move m, bool pv_class, bool improving, Depth depth, int move_count,
                        bool cut_node, const MovePair& counter_moves);
