// The node search: the root of each iteration, open-window nodes on a
// principal line, zero-window nodes, and the quiescence search below them.
// Every value is seen from the side to move at the node; depth counts plies.
#pragma once

#include <array>

#include "core/scales.h"
#include "core/types.h"

struct Board;
struct SplitRecord;

// Depth units of one ply: this search counts whole plies. The thread pool
// keeps its split depth in these units.
constexpr int ONE_PLY = 1;

// Which move loop a node runs; a split record keeps it so that helpers run
// the same kind of loop at the split point.
enum NodeKind : int { NODE_ROOT = 0, NODE_PV = 1, NODE_NON_PV = 2 };

// One per ply. The driver keeps an array of them and searches the root with
// the third one, so every node may read the two frames before its own.
struct SearchFrame {
    SplitRecord* split_record;  // set only in frames copied by a thread joining a split
    Move* pv;                   // where an open-window node writes its line; none otherwise
    int ply;                    // distance from the root plus one (root: 1)
    Move current_move;          // move being searched; MOVE_NULL around the null move
    Move tt_move;               // move of the node's first table probe
    Move excluded_move;         // move left out during the singular test
    Move killers[2];            // latest quiet cut-off moves at this ply, newest first
    int reduction;              // late-move reduction of the move being searched
    Value static_eval;          // NO_VALUE when the side to move is in check
    bool skip_early_pruning;    // skip everything between evaluation and move loop
};

// Frames the driver provides: two before the root, the root, and room for
// a node at ply MAX_PLY - 1 to reset the frame two beyond its own.
constexpr int SEARCH_FRAME_COUNT = MAX_PLY + 4;

// Table depth codes of quiescence entries.
constexpr Depth QS_DEPTH_CHECKS = 0;      // in check, or a node that also tries quiet checks
constexpr Depth QS_DEPTH_NO_CHECKS = -1;  // captures (or recaptures) only

// Two moves of a statistics-table entry, newest first.
using MovePair = std::array<Move, 2>;

// Line buffers hold a whole line and its terminating MOVE_NONE.
constexpr int PV_BUFFER_SIZE = MAX_PLY + 1;

// Mate scores are stored relative to the stored position and read back
// relative to the root.
Value score_to_hash(Value v, int ply);
Value score_from_hash(Value v, int ply);

// destination = move, then child's moves up to its MOVE_NONE, then MOVE_NONE.
void splice_pv(Move* destination, Move move, const Move* child);

// The root of one iteration: searches the root entries from `line_index`
// on in the window (alpha, beta) and writes their scores and lines.
Value search_root(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
// An open-window node on a principal line; depth >= 1.
Value search_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
// A zero-window node (beta == alpha + 1); depth >= 1.
Value search_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// Quiescence: the caller picks the routine by PV-ness and by whether the
// side to move is in check. The node searches call them with depth 0.
Value quiesce_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_non_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);

// The move loops run at a split point by the master and its helpers, chosen
// by the record's node kind. Called with the record's lock held; they return
// with it held. Results pass through the record; the value is not used.
Value search_root_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
Value search_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
Value search_non_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// Pieces of the move loops, exposed for tests.

// The counter moves of the node at `frame` (the quiet moves that refuted
// the previous move), copied when the move loop is set up. The table entry
// may change while the loop runs: the node's own singular test, its
// descendants and other threads record cut-offs into it. The loop's order
// and its reductions both keep the pair it started with.
MovePair counter_moves_at(const Board& board, const SearchFrame* frame);

// The late-move reduction of the quiet move m, just made on `board`. PV
// class for open-window and root nodes; zero-window nodes add one ply in a
// node expected to fail high. One ply less for a counter move.
int late_move_reduction(const Board& board, Move m, bool pv_class, bool improving, Depth depth, int move_count,
                        bool cut_node, const MovePair& counter_moves);
