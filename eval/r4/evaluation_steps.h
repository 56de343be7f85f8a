// Release 4's own answers to the steps of eval/r4/evaluation_order.h, and
// the middle of its evaluation with the margins, which releases of the same
// family share: from the attack set-up to the race of unstoppable pawns,
// between the caches' own scores and the space term.
#pragma once

#include "core/types.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluation_order.h"

// Release 4's terms: each colour's king danger adds to its margin, the
// race of unstoppable pawns is an end-game value, and the report has a row
// for it and a margin line.
struct MarginTerms {
    static constexpr bool TEMPO_IN_MATERIAL_ROW = true;
    Value* margins;  // [COLOR_NB], starting at 0

    void set_up(const Board&, EvalContext&) const {}
    template <Color Us, bool Traced>
    ScorePair king_safety(const Board& board, const EvalContext& ctx) const {
        return evaluate_king_safety<Us, Traced>(board, ctx, margins);
    }
    ScorePair unstoppable_pawns(const Board& board, const EvalContext& ctx) const {
        return make_score(0, evaluate_unstoppable_pawns(board, ctx));
    }
    void trace_own_rows(const Board& board, const EvalContext& ctx) const {
        trace_add(TERM_UNSTOPPABLE, make_score(0, evaluate_unstoppable_pawns(board, ctx)), ScorePair());
    }
    void closing_lines(int phase, int sf, Value v) const { write_closing_lines(margins, phase, sf, v); }
};

// The middle terms in release 4's order, adding each colour's king danger
// to margins. White's point of view.
template <bool Traced, class MobilityArea>
ScorePair evaluate_middle_terms(const Board& board, EvalContext& ctx, Value margins[COLOR_NB],
                                MobilityArea mobility_area) {
    MarginTerms terms{margins};
    return middle_terms_in_order<Traced>(board, ctx, terms, mobility_area);
}
