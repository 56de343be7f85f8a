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

// The cut-off update of a quiet best move is done by the node searches
// (killers and counter moves with update_move_pair); its history step,
// defined by the release's orderer: bonus depth * depth for `move`, minus
// the bonus for each of the `count` quiet moves searched before it, every
// entry kept within the bound.
void update_history(const Board& board, Move move, Depth depth, const Move* quiets_before, int count);
