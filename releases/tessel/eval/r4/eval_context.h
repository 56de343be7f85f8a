// The record that carries facts from one term of release Tessel's
// evaluation to the next, and the per-colour terms that fill and read it.
// Each term has an untraced and a traced instance (Traced true also stores
// its rows in the report's trace); white's instance runs before black's.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/eval_context_common.h"
#include "eval/r4/material.h"
#include "eval/r4/pawns.h"

// Row 0 of attacked_by is complete only after the colour's piece terms.
struct EvalContext : EvalContextFields<MaterialCacheEntry, PawnCacheEntry> {
    // By colour: its pieces that alone shield their king from an enemy
    // slider; they attack only along the line through their king.
    Bitboard pinned_pieces[COLOR_NB];
};

// The king steps of Them's king, Us's pawn attacks, and Us's king ring
// counters (the evaluation fills pinned_pieces before it; Us attacks the
// enemy king only with a queen and 2720 of material).
template <Color Us>
void init_eval_context(const Board& board, EvalContext& ctx);

// One colour's knights, bishops, rooks and queens: their own scores, each
// piece's attacks in ctx, its king-ring counts and its mobility bonus added
// to mobility. mobility_area: the squares the colour's mobility counts.
template <Color Us, bool Traced>
ScorePair evaluate_knights(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area);
template <Color Us, bool Traced>
ScorePair evaluate_bishops(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area);
template <Color Us, bool Traced>
ScorePair evaluate_rooks(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area);
template <Color Us, bool Traced>
ScorePair evaluate_queens(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area);

// The outpost bonus (v, v) of Us's knight (Pt KNIGHT) or bishop on s, a
// square no enemy pawn can ever attack.
template <Color Us, PieceType Pt>
ScorePair evaluate_outpost(const Board& board, const EvalContext& ctx, Square s);

// Safe central squares of Us, those behind an own pawn counted twice; the
// evaluation weights the count by the material entry's space weight.
template <Color Us>
int evaluate_space(const Board& board, const EvalContext& ctx);

// Shelter minus king danger of Us's king.
template <Color Us, bool Traced>
ScorePair evaluate_king_safety(const Board& board, const EvalContext& ctx);

// Us's bonus for attacks on the other colour's pieces.
template <Color Us, bool Traced>
ScorePair evaluate_threats(const Board& board, const EvalContext& ctx);

// Us's passed pawns, weighted by the passed-pawn weight.
template <Color Us, bool Traced>
ScorePair evaluate_passed_pawns(const Board& board, const EvalContext& ctx);

// The plain bonus of Us's most advanced passed or candidate pawn (both
// sets from the pawn entry) once Them has no pieces left: UNSTOPPABLE_PAWN
// times its relative rank.
ScorePair evaluate_unstoppable_pawns(const Board& board, Color us, const EvalContext& ctx);

// The unstoppable pawn's bonus per rank, which release 4 has not
// (KNIGHT_PAWNS, the other such constant, is in eval/r4/term_rules.h).
extern const ScorePair UNSTOPPABLE_PAWN;
