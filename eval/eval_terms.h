// The record that carries facts from one evaluation term to the next, and
// the pawn-shelter functions, shared by the evaluation and its report.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/eval_context_common.h"
#include "eval/material.h"
#include "eval/pawns.h"

struct EvalContext : EvalContextFields<MaterialCacheEntry, PawnCacheEntry> {
    Bitboard pinned[COLOR_NB];  // each colour's pieces pinned against its own king
};

// Shelter minus storm of a king of colour c on ksq, in middle-game units.
int shelter_storm(const Board& board, Color c, Square ksq);
// (best shelter, -16 * distance to the nearest own pawn); records the king
// square, castling rights and distance in the entry.
ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Color c, Square ksq);

// The evaluation in both forms; the traced one also fills the report's
// trace. Defined with evaluate.
template <bool Traced>
Value evaluate_board(const Board& board);
