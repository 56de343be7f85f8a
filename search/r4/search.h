// The node search of release 4: the root of each iteration, open-window
// nodes on a principal line, zero-window nodes, and the quiescence search
// below them. Every value is seen from the side to move at the node; depths
// count half plies (one ply = ONE_PLY = 2). The entry points and threat
// tests every such release declares alike are in search/r4/search_calls.h.
#pragma once

#include "core/r4/scales.h"
#include "core/types.h"
#include "search/r4/search_calls.h"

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

// Whether a quiet check is forcing enough to be searched in a zero-window
// quiescence node whose futility base is below beta.
bool check_is_forcing(Board& board, Move m, Value futility_base, Value beta);

// The futility margin of a depth (half plies) and a move count.
Value futility_margin(Depth depth, int move_count);
