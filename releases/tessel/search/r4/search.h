// The node search of release Tessel: the root of each iteration, open-window
// nodes on a principal line, zero-window nodes, and the quiescence search
// below them. Every value is seen from the side to move at the node; depths
// count half plies (one ply = ONE_PLY = 2). The evaluation gives a value
// alone, so frames and table entries carry no margin beside it.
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

// Table depth codes of quiescence entries: a node in check, or one that
// still tries quiet checks (depth 0 and up), stores depth 0; deeper
// captures-only nodes store -2.
constexpr Depth QS_DEPTH_CHECKS = 0;
constexpr Depth QS_DEPTH_NO_CHECKS = -2;

// Which move loop a node runs; a split record keeps it so that helpers run
// the same kind of loop at the split point.
enum NodeKind : int { NODE_ROOT = 0, NODE_PV = 1, NODE_NON_PV = 2 };

// One per ply, nine fields. The driver keeps an
// array of them and searches the root with the third one, so every node may
// read the two frames before its own.
struct SearchFrame {
    SplitRecord* split_record;  // set only in frames copied by a thread joining a split
    int ply;                    // distance from the root plus one (root: 1)
    Move current_move;          // move being searched; MOVE_NULL around the null move
    Move excluded_move;         // move left out during the singular test
    Move killers[2];            // latest quiet cut-off moves at this ply, newest first
    int reduction;              // late-move reduction (half plies) of the move being searched
    Value static_eval;          // NO_VALUE when the side to move is in check
    int skip_early_pruning;     // set: skip static null pruning, null move and probe-cut
};

// Frames the driver provides: two before the root, the root, and room for
// the deepest node the search reaches: a node resets the frames of its
// child and grandchild before it tests the ply limit, so a node at ply
// MAX_PLY + 1 still writes the frames of plies MAX_PLY + 2 and + 3. A helper
// at a split point keeps an array of the same length, so its copied frames
// have the same room ahead of them.
constexpr int SEARCH_FRAME_COUNT = MAX_PLY + 5;
// Index of the root frame in that array.
constexpr int ROOT_FRAME_INDEX = 2;

// The move-loop futility margin of a predicted depth (half plies); the move
// count plays no part here.
Value futility_margin(Depth depth, int move_count);
