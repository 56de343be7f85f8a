// The record that carries facts from one term of release Tessel's
// evaluation to the next; the per-colour terms release 4 has too are
// declared in eval/r4/context_terms.h, beside the ones Tessel changes.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/eval_context_common.h"
#include "eval/r4/context_terms.h"
#include "eval/r4/material.h"
#include "eval/r4/pawns.h"

// Row 0 of attacked_by is complete only after the colour's piece terms;
// the evaluation fills pinned_pieces before init_eval_context.
struct EvalContext : EvalContextFields<MaterialCacheEntry, PawnCacheEntry> {
    // By colour: its pieces that alone shield their king from an enemy
    // slider; they attack only along the line through their king.
    Bitboard pinned_pieces[COLOR_NB];
};

// Shelter minus king danger of Us's king.
template <Color Us, bool Traced>
ScorePair evaluate_king_safety(const Board& board, const EvalContext& ctx);

// The plain bonus of Us's most advanced passed or candidate pawn (both
// sets from the pawn entry) once Them has no pieces left: UNSTOPPABLE_PAWN
// times its relative rank.
ScorePair evaluate_unstoppable_pawns(const Board& board, Color us, const EvalContext& ctx);

// The unstoppable pawn's bonus per rank, which release 4 has not
// (KNIGHT_PAWNS, the other such constant, is in eval/r4/term_rules.h).
extern const ScorePair UNSTOPPABLE_PAWN;
