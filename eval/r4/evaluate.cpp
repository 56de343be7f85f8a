/*
 * Runs the shared evaluation pipeline with release 4's margin terms, either plain with a bounded
 * result or traced with the raw one.
 */
#include "eval/r4/evaluate.h"

#include "core/r4/scales.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/evaluation_pipeline.h"
#include "eval/r4/evaluation_steps.h"

namespace {

template <bool Traced>
Value evaluate_board(const Board& board, Value& margin) {
    // King safety adds to these through the pointer in terms, so they must start at zero.
    Value margins[COLOR_NB] = {0, 0};
    MarginTerms terms{margins};
    // This call fills margins, so margin can be picked only afterwards.
    const Value v = evaluate_in_order<Traced>(board, terms);
    // Both margins stay 0 when an endgame value function answers.
    margin = margins[board.side_to_move];
    return v;
}

}  // namespace

Value blend_phases(ScorePair score, int phase, int scale_factor) {
    return blend_phases_in_fours(score, phase, scale_factor);
}

Value evaluate(const Board& board, Value& margin) {
    return bounded_static_value(evaluate_board<false>(board, margin), margin, STATIC_VALUE_LIMIT);
}

Value evaluate_traced(const Board& board, Value& margin) { return evaluate_board<true>(board, margin); }
