// Static evaluation of a board from the side to move's point of view.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/apply_weight.h"

constexpr Value TEMPO = 17;

// The static value for the side to move, tempo included, or the value of the
// configuration's endgame function, held inside plus and minus
// STATIC_VALUE_LIMIT (core/scales.h; the report shows it unbounded). Reads
// the material cache, pawn cache and endgame registry of board.owner_thread
// (which must not be null) and fills the caches on a miss, so only the
// thread that owns them may evaluate.
Value evaluate(const Board& board);

// Fills the king-danger table; called once at start-up.
void init_evaluation();

// A value in pawns as the report prints it.
constexpr double value_in_pawns(Value v) { return v / 258.0; }
