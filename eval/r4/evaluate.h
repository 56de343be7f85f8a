// Static evaluation of release 4: the value of a board for the side to
// move, and beside it the evaluation margin, the king-danger uncertainty of
// the side to move's king.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/weights.h"  // init_evaluation, root_color

// The static value for the side to move; writes the evaluation margin
// (>= 0; 0 when an endgame value function answers) through margin. The
// value, and the value with the margin, stay inside plus and minus
// STATIC_VALUE_LIMIT (core/r4/scales.h; the report shows them unbounded).
// Reads the material cache, pawn cache and endgame registry of
// board.owner_thread (a release-4 SearchThread, never null) and fills them
// on a miss, so only the owner of those caches may evaluate with them.
Value evaluate(const Board& board, Value& margin);

// mg * p + eg * sf / 64 * (128 - p), over 128, rounded toward zero to a
// multiple of 4 (release 4; other releases round their own way). p is the
// game phase 0..128, sf the scale factor.
Value blend_phases(ScorePair score, int phase, int scale_factor);

// A value in pawns as the report prints it (middle-game pawns).
constexpr double value_in_pawns(Value v) { return v / 198.0; }
