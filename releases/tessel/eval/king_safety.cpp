// Release Tessel's king safety: release 4's count
// (eval/r4/king_safety_steps.h) with this release's lower cap on the
// attackers' weight and heavier checks (releases/tessel/eval/r4/
// term_rules.h), and no margin.
#include "eval/r4/king_safety_steps.h"

template <Color Us, bool Traced>
ScorePair evaluate_king_safety(const Board& board, const EvalContext& ctx) {
    Value danger = 0;
    return king_safety_score<Us, Traced>(board, ctx, danger);
}

template ScorePair evaluate_king_safety<WHITE, false>(const Board&, const EvalContext&);
template ScorePair evaluate_king_safety<WHITE, true>(const Board&, const EvalContext&);
template ScorePair evaluate_king_safety<BLACK, false>(const Board&, const EvalContext&);
template ScorePair evaluate_king_safety<BLACK, true>(const Board&, const EvalContext&);
