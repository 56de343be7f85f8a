// What every release searching with search/r4/search.cpp declares alike:
// the entry points every release shares (search/node_calls.h) and the
// threat tests of its shallow pruning. The frames, the depth codes and the
// frame array are each release's (search/r4/search.h, which a release
// shadows).
#pragma once

#include "core/types.h"
#include "search/node_calls.h"

struct Board;
struct SearchFrame;

// Whether `first` (already made on the board) made the opponent's `second`
// (its refutation of a null move) possible or stronger.
bool move_enables_threat(Board& board, Move first, Move second);
// Whether `move` of the side to move answers the opponent's `threat`.
bool move_meets_threat(Board& board, Move move, Move threat);
