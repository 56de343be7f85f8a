// Release 3's evaluation: release 4's terms with the pawn score the cache
// holds already weighted, a mobility area without any square of the
// colour's own pieces, space in the middle game only, and the blend
// rounded to a multiple of 8. The "eval" report weighs the kings for the
// side to move of its own board.
#include <cstdint>

#include "core/r4/scales.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/endgame.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/evaluation_steps.h"
#include "search/r4/threads.h"

namespace {

// The space term of a colour or of the difference: the material entry's
// space weight times the space count, as a 16-bit number, weighted in the
// middle game.
ScorePair space_term(int space_weight, int count) {
    const int d = int16_t(space_weight * count);
    return make_score(d * mg_value(EvalWeights[WEIGHT_SPACE]) / 256, 0);
}

template <bool Traced>
Value evaluate_board(const Board& board, Value& margin) {
    SearchThread* owner = board.owner_thread;
    const Color us = board.side_to_move;
    Value margins[COLOR_NB] = {0, 0};

    const ScorePair psq = board.state->psq_score;
    ScorePair score = psq + (us == WHITE ? TEMPO : -TEMPO);

    MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
    score += make_score(me.imbalance, me.imbalance);
    if (me.value_function) {
        margin = 0;
        return me.value_function->evaluate(board);
    }

    PawnCacheEntry& pe = probe_pawns(board, owner->pawn_cache);
    score += pe.score;

    EvalContext ctx;
    ctx.material_entry = &me;
    ctx.pawn_entry = &pe;
    score += evaluate_middle_terms<Traced>(board, ctx, margins, [&](Color c) {
        return ~(pieces_of(board, c) | ctx.attacked_by[~c][PAWN]);
    });

    // The material entry keeps the space weight in the middle-game half.
    const int space_weight = mg_value(me.space_weight);
    int white_space = 0, black_space = 0;
    if (Traced || space_weight) {
        white_space = evaluate_space<WHITE>(board, ctx);
        black_space = evaluate_space<BLACK>(board, ctx);
    }
    if (space_weight) score += space_term(space_weight, white_space - black_space);

    const int sf = evaluation_scale_factor(board, me, score);
    margin = margins[us];
    const Value v = blend_phases(score, me.game_phase, sf);

    if constexpr (Traced) {
        trace_add(TERM_MATERIAL, psq, ScorePair());
        trace_add(TERM_IMBALANCE, make_score(me.imbalance, me.imbalance), ScorePair());
        trace_add(TERM_PAWN, pe.score, ScorePair());
        trace_add(TERM_UNSTOPPABLE, make_score(0, evaluate_unstoppable_pawns(board, ctx)), ScorePair());
        trace_add(TERM_SPACE, space_term(space_weight, white_space), space_term(space_weight, black_space));
        trace_add(TERM_TOTAL, score, ScorePair());
        write_closing_lines(margins, me.game_phase, sf, v);
    }

    return us == WHITE ? v : -v;
}

}  // namespace

Value blend_phases(ScorePair score, int phase, int scale_factor) {
    // The scale factor divides first, then the phases are weighted; the
    // result goes to the nearest multiple of 8, halves upward.
    const int eg = eg_value(score) * scale_factor / 64;
    const int v = (mg_value(score) * phase + eg * (128 - phase)) / 128;
    return (v + 4) & ~7;
}

Value evaluate(const Board& board, Value& margin) {
    return bounded_static_value(evaluate_board<false>(board, margin), margin, STATIC_VALUE_LIMIT);
}

// The report's evaluation takes its board's side to move as the root
// colour on this thread only: a search may be running, whose root colour
// stays as its start set it.
Value evaluate_traced(const Board& board, Value& margin) {
    const ReportRootColor root(board.side_to_move);
    return evaluate_board<true>(board, margin);
}
