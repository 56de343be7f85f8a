// The node search of release 4: the root of each iteration, open-window
// nodes on a principal line, zero-window nodes, and the quiescence search
// below them. Every value is seen from the side to move at the node; depths
// count half plies (one ply = ONE_PLY = 2).
#pragma once

#include "core/r4/scales.h"
#include "core/types.h"

struct Board;
struct SplitRecord;

// Half plies per ply.
constexpr int ONE_PLY = 2;

// Depth code of a table entry that holds only a move or an evaluation.
constexpr Depth HASH_DEPTH_NONE = -254;

// Table depth codes of quiescence entries.
constexpr Depth QS_DEPTH_CHECKS = -2;     // in check, or a node that also tries quiet checks
constexpr Depth QS_DEPTH_NO_CHECKS = -4;  // captures (or recaptures) only

// Which move loop a node runs; a split record keeps it so that helpers run
// the same kind of loop at the split point.
enum NodeKind : int { NODE_ROOT = 0, NODE_PV = 1, NODE_NON_PV = 2 };

// One per ply. The driver keeps an array of them and searches the root with
// the third one, so every node may read the two frames before its own.
struct SearchFrame {
    SplitRecord* split_record;  // set only in frames copied by a thread joining a split
    int ply;                    // distance from the root plus one (root: 1)
    Move current_move;          // move being searched; MOVE_NULL around the null move
    Move excluded_move;         // move left out during the singular test
    Move killers[2];            // latest quiet cut-off moves at this ply, newest first
    int reduction;              // late-move reduction (half plies) of the move being searched
    Value static_eval;          // NO_VALUE when the side to move is in check
    Value eval_margin;          // the evaluation's uncertainty beside static_eval
    int skip_early_pruning;     // set: skip static null-move pruning, null move and probe-cut
    int futility_move_count;    // move count at which the last move passed shallow pruning
};

// Frames the driver provides: two before the root, the root, and room for
// the deepest node the search reaches: a node at ply MAX_PLY resets the
// frames of its child and grandchild (plies MAX_PLY + 1 and + 2), and a node
// beyond MAX_PLY returns before it touches any frame but its own.
constexpr int SEARCH_FRAME_COUNT = MAX_PLY + 4;
// Index of the root frame in that array.
constexpr int ROOT_FRAME_INDEX = 2;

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
// copy of the board and of the split node's frame (whose split_record is
// the record). Called with the record's lock held; they return with it
// held. Results pass through the record; the value returned is not used.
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

// Whether `first` (already made on the board) made the opponent's `second`
// (its refutation of a null move) possible or stronger.
bool move_enables_threat(Board& board, Move first, Move second);
// Whether `move` of the side to move answers the opponent's `threat`.
bool move_meets_threat(Board& board, Move move, Move threat);
// Whether a quiet check is forcing enough to be searched in a zero-window
// quiescence node whose futility base is below beta.
bool check_is_forcing(Board& board, Move m, Value futility_base, Value beta);

// The futility margin of a depth (half plies) and a move count.
Value futility_margin(Depth depth, int move_count);
