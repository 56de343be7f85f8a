/*
 * Feeds the attack sets of release 4's evaluation context to the shared outpost and space
 * calculations, so those sets must be filled before either call.
 */
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_context.h"

template <Color Us, PieceType Pt>
ScorePair evaluate_outpost(const Board& board, const EvalContext& ctx, Square s) {
    const int v = outpost_value<Us, Pt>(board, ctx.attacked_by[Us][PAWN], s);
    // One value fills both the middle-game and end-game halves.
    return make_score(v, v);
}

template <Color Us>
int evaluate_space(const Board& board, const EvalContext& ctx) {
    return space_count<Us>(board, ctx.attacked_by);
}

// The template bodies are visible only here, so another piece type needs its own instance.
template ScorePair evaluate_outpost<WHITE, KNIGHT>(const Board&, const EvalContext&, Square);
template ScorePair evaluate_outpost<WHITE, BISHOP>(const Board&, const EvalContext&, Square);
template ScorePair evaluate_outpost<BLACK, KNIGHT>(const Board&, const EvalContext&, Square);
template ScorePair evaluate_outpost<BLACK, BISHOP>(const Board&, const EvalContext&, Square);
template int evaluate_space<WHITE>(const Board&, const EvalContext&);
template int evaluate_space<BLACK>(const Board&, const EvalContext&);
