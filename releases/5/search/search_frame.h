// The depth units of release 5's node search and the frame each node
// keeps: depths count half plies (one ply = ONE_PLY = 2), and principal
// lines are not carried up through the frames (a root move's line is read
// back from the table).
#pragma once

#include "core/scales.h"
#include "core/types.h"

struct SplitRecord;

// Half plies per ply.
constexpr int ONE_PLY = 2;

// Depth code of a table entry that holds only a move or an evaluation.
constexpr Depth HASH_DEPTH_NONE = -254;

// Table depth codes of quiescence entries.
constexpr Depth QS_DEPTH_CHECKS = 0;      // in check, or a node that also tries quiet checks
constexpr Depth QS_DEPTH_NO_CHECKS = -2;  // captures (or recaptures) only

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
