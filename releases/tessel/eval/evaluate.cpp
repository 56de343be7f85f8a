// Release Tessel's evaluation: release 4's order of terms
// (eval/r4/evaluation_pipeline.h) without a margin, with both colours' pinned
// pieces found first, a plain bonus for the most advanced passed or
// candidate pawn in place of the pawn race, and a report whose material
// row leaves the tempo out.
#include "eval/r4/evaluate.h"

#include "core/r4/scales.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/evaluation_pipeline.h"
#include "releases/tessel/core/tessel_board.h"

namespace {

struct TesselTerms {
    static constexpr bool TEMPO_IN_MATERIAL_ROW = false;

    // Both colours' pins before any term: a pinned piece attacks only
    // along the line through its king.
    void set_up(const Board& board, EvalContext& ctx) const {
        ctx.pinned_pieces[WHITE] = slider_blockers(board, king_square(board, WHITE), BLACK, WHITE);
        ctx.pinned_pieces[BLACK] = slider_blockers(board, king_square(board, BLACK), WHITE, BLACK);
    }
    template <Color Us, bool Traced>
    ScorePair king_safety(const Board& board, const EvalContext& ctx) const {
        return evaluate_king_safety<Us, Traced>(board, ctx);
    }
    ScorePair unstoppable_pawns(const Board& board, const EvalContext& ctx) const {
        return evaluate_unstoppable_pawns(board, WHITE, ctx) - evaluate_unstoppable_pawns(board, BLACK, ctx);
    }
    void trace_own_rows(const Board&, const EvalContext&) const {}
    void closing_lines(int phase, int sf, Value v) const { write_scaling_lines(phase, sf, v); }
};

}  // namespace

Value blend_phases(ScorePair score, int phase, int scale_factor) {
    return blend_phases_in_fours(score, phase, scale_factor);
}

Value evaluate(const Board& board) {
    TesselTerms terms;
    return bounded_static_value(evaluate_in_order<false>(board, terms), STATIC_VALUE_LIMIT);
}

Value evaluate_traced(const Board& board) {
    TesselTerms terms;
    return evaluate_in_order<true>(board, terms);
}
