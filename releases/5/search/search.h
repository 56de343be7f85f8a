// The node search of release 5: the root of each iteration, open-window
// nodes on a principal line, zero-window nodes, and the quiescence search
// below them. Every value is seen from the side to move at the node; depths
// count half plies (one ply = ONE_PLY = 2). Principal lines are not carried
// up through the frames: a root move's line is read back from the table.
#pragma once

#include <array>

#include "core/scales.h"
#include "core/types.h"

struct Board;
struct SplitRecord;

// Half plies per ply.
constexpr int ONE_PLY = 2;

// Depth code of a table entry that holds only a move or an evaluation.
constexpr Depth HASH_DEPTH_NONE = -254;

// Table depth codes of quiescence entries.
constexpr Depth QS_DEPTH_CHECKS = 0;      // in check, or a node that also tries quiet checks
constexpr Depth QS_DEPTH_NO_CHECKS = -2;  // captures (or recaptures) only

// Which move loop a node runs; a split record keeps it so that helpers run
// the same kind of loop at the split point.
enum NodeKind : int { NODE_ROOT = 0, NODE_PV = 1, NODE_NON_PV = 2 };

// One per ply. The driver keeps an array of them and searches the root with
// the third one, so every node may read the two frames before its own.
struct SearchFrame {
    SplitRecord* split_record;  // set only in frames copied by a thread joining a split
    int ply;                    // distance from the root plus one (root: 1)
    Move current_move;          // move being searched; MOVE_NULL around the null move
    Move tt_move;               // move of the node's first table probe
    Move excluded_move;         // move left out during the singular test
    Move killers[2];            // latest quiet cut-off moves at this ply, newest first
    int reduction;              // late-move reduction (half plies) of the move being searched
    Value static_eval;          // NO_VALUE when the side to move is in check
    int skip_early_pruning;     // set: skip static null-move pruning, null move and probe-cut
};

// Index of the root frame in the driver's frame array.
constexpr int ROOT_FRAME_INDEX = 2;
// Frames of one array: two before the root, then one per ply. A node at
// ply p uses frame p + 1 and resets fields of the two frames after its own
// before it tests the ply limit, so a node at ply MAX_PLY + 1 (which returns
// at once) writes frame MAX_PLY + 4. A thread joining a split point keeps
// the split node's frame at index 2 as well, so the same count serves it.
constexpr int SEARCH_FRAME_COUNT = MAX_PLY + 5;

// Two moves of a statistics-table entry, newest first.
using MovePair = std::array<Move, 2>;

// Mate scores are stored relative to the stored position and read back
// relative to the root.
Value score_to_hash(Value v, int ply);
Value score_from_hash(Value v, int ply);

// The root of one iteration: searches the root entries from `line_index`
// on in the window (alpha, beta) and writes their scores and lines.
Value search_root(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
// An open-window node on a principal line.
Value search_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
// A zero-window node (beta == alpha + 1).
Value search_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// The move loops at a split point, one per node kind, on a thread's own
// copy of the board and of the frames around the split node (whose
// split_record is the record). Called with the record's lock held; they
// return with it held. Results pass through the record.
Value search_root_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
Value search_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);
Value search_non_pv_at_split(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// Quiescence: the caller picks the routine by PV-ness and by whether the
// side to move is in check. The node searches call them with depth 0; each
// child is searched with depth - 2.
Value quiesce_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_non_pv(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);
Value quiesce_non_pv_in_check(Board& board, SearchFrame* frame, Value alpha, Value beta, Depth depth);

// The counter moves of the node at `frame` (the quiet moves that refuted
// the previous move), copied when the move loop is set up.
MovePair counter_moves_at(const Board& board, const SearchFrame* frame);

// The late-move reduction (half plies) of the quiet move m, just made on
// `board`: the table's value, one ply more at a zero-window node expected to
// fail high, else half a ply more when the moved piece's history on its
// target is negative; one ply less for a counter move.
int late_move_reduction(const Board& board, Move m, bool pv_class, bool improving, Depth depth, int move_count,
                        bool cut_node, const MovePair& counter_moves);
