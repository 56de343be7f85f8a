// Static evaluation of release 5: weights from the options in 256ths, two
// king-danger tables chosen by the root colour, endgame functions by
// material key. Every file of this program that includes "eval/evaluate.h"
// reads this one.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/apply_weight.h"
#include "eval/root_color.h"  // root_color: the search start sets it before any thread searches

// The static value for the side to move, or the value of the position's
// endgame value function, held inside plus and minus STATIC_VALUE_LIMIT
// (core/scales.h; the report shows it unbounded). Reads the material
// cache, pawn cache and endgame registry of board.owner_thread (which must
// not be null) and fills the caches on a miss, so only the thread that
// owns them may evaluate.
Value evaluate(const Board& board);

// Rebuilds the evaluation weights and both king-danger tables from the
// weight options. Runs at start-up after the option table and the pawn
// tables exist, and after a weight option changes, never while a search
// runs (protocol/r4/weight_changes.h).
void init_evaluation();

// A value in pawns as the report prints it.
constexpr double value_in_pawns(Value v) { return v / 258.0; }
