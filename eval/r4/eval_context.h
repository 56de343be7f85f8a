// The record that carries facts from one term of release 4's evaluation to
// the next; the per-colour terms that fill and read it are declared in
// eval/r4/context_terms.h, beside the ones that are release 4's alone.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/eval_context_common.h"
#include "eval/r4/context_terms.h"
#include "eval/r4/material.h"
#include "eval/r4/pawns.h"

// Release 4 computes no pinned pieces for the evaluation. Row 0 of
// attacked_by is complete only after the colour's piece terms.
struct EvalContext : EvalContextFields<MaterialCacheEntry, PawnCacheEntry> {};

// Shelter minus king danger of Us's king. Adds the middle-game half of the
// danger to margins[Us].
template <Color Us, bool Traced>
ScorePair evaluate_king_safety(const Board& board, const EvalContext& ctx, Value margins[COLOR_NB]);

// The race of unstoppable passed pawns against a king with no pieces to
// help: an end-game bonus from white's point of view, 0 when no side wins
// the race clearly.
int evaluate_unstoppable_pawns(const Board& board, const EvalContext& ctx);
