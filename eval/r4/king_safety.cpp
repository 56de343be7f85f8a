// Release 4's king safety over the shared count of
// eval/r4/king_safety_steps.h: each colour's king danger also adds to its
// evaluation margin.
#include "eval/r4/king_safety_steps.h"

template <Color Us, bool Traced>
ScorePair evaluate_king_safety(const Board& board, const EvalContext& ctx, Value margins[COLOR_NB]) {
    Value danger = 0;
    const ScorePair score = king_safety_score<Us, Traced>(board, ctx, danger);
    margins[Us] += danger;
    return score;
}

template ScorePair evaluate_king_safety<WHITE, false>(const Board&, const EvalContext&, Value[COLOR_NB]);
template ScorePair evaluate_king_safety<WHITE, true>(const Board&, const EvalContext&, Value[COLOR_NB]);
template ScorePair evaluate_king_safety<BLACK, false>(const Board&, const EvalContext&, Value[COLOR_NB]);
template ScorePair evaluate_king_safety<BLACK, true>(const Board&, const EvalContext&, Value[COLOR_NB]);
