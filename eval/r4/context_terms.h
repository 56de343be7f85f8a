// The per-colour terms of release 4's evaluation that read and fill the
// evaluation context, declared once for every release that keeps them:
// each release's eval/r4/eval_context.h defines its own EvalContext and
// includes this. Each term has an untraced and a traced instance (Traced
// true also stores its rows in the report's trace); white's instance runs
// before black's.
#pragma once

#include "core/board.h"
#include "core/types.h"

struct EvalContext;

// King steps of Them's king, Us's pawn attacks, and Us's king ring counters
// (Us attacks the enemy king only with a queen and 2720 of material).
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

// Us's bonus for attacks on the other colour's pieces.
template <Color Us, bool Traced>
ScorePair evaluate_threats(const Board& board, const EvalContext& ctx);

// Us's passed pawns, weighted by the passed-pawn weight.
template <Color Us, bool Traced>
ScorePair evaluate_passed_pawns(const Board& board, const EvalContext& ctx);
