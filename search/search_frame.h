// The depth units of release 6's node search and the frame each node keeps:
// whole plies, principal lines carried up through the frames. A release
// whose search counts depth otherwise, or keeps other frames, shadows this
// header; search/search.h declares the rest of the search on top of it.
#pragma once

#include "core/scales.h"
#include "core/types.h"

struct SplitRecord;

// Depth units of one ply: this search counts whole plies. The thread pool
// keeps its split depth in these units.
constexpr int ONE_PLY = 1;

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
