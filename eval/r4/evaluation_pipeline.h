// Release 4's evaluation in its order of terms over the release policy of
// eval/r4/evaluation_order.h (Terms), for the releases that weight the pawn
// structure as release 4 does. White's point of view inside, the side to
// move's outside.
#pragma once

#include "core/bitboard.h"
#include "core/board.h"
#include "core/types.h"
#include "eval/apply_weight.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/evaluation_order.h"
#include "eval/r4/weights.h"
#include "search/r4/threads.h"

// The value of the board for the side to move: material with the tempo,
// the cached imbalance (or the endgame value function, which answers
// alone), the weighted pawn structure, the middle terms, space, and the
// blend of the phases by the scale factor. Traced also fills the report's
// rows and closing lines.
template <bool Traced, class Terms>
Value evaluate_in_order(const Board& board, Terms& terms) {
    SearchThread* owner = board.owner_thread;
    const StateRecord* st = board.state;
    const Color us = board.side_to_move;

    // The tempo belongs to the side to move from the start.
    const ScorePair material = st->psq_score + (us == WHITE ? TEMPO : -TEMPO);
    ScorePair score = material;

    MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
    score += make_score(me.imbalance, me.imbalance);
    if (me.value_function) return me.value_function->evaluate(board);

    PawnCacheEntry& pe = probe_pawns(board, owner->pawn_cache);
    score += apply_weight(pe.score, EvalWeights[WEIGHT_PAWN_STRUCTURE]);

    EvalContext ctx;
    ctx.material_entry = &me;
    ctx.pawn_entry = &pe;
    terms.set_up(board, ctx);
    // A colour's mobility counts no square of its own pawns and king and
    // none an enemy pawn attacks.
    score += middle_terms_in_order<Traced>(board, ctx, terms, [&](Color c) {
        return ~(pieces_of(board, c, PAWN, KING) | ctx.attacked_by[~c][PAWN]);
    });

    int white_space = 0, black_space = 0;
    if (Traced || me.space_weight != ScorePair()) {
        white_space = evaluate_space<WHITE>(board, ctx);
        black_space = evaluate_space<BLACK>(board, ctx);
    }
    if (me.space_weight != ScorePair())
        score += apply_weight((white_space - black_space) * me.space_weight, EvalWeights[WEIGHT_SPACE]);

    const int sf = evaluation_scale_factor(board, me, score);
    const Value v = blend_phases(score, me.game_phase, sf);

    if constexpr (Traced) {
        trace_add(TERM_MATERIAL, Terms::TEMPO_IN_MATERIAL_ROW ? material : st->psq_score, ScorePair());
        trace_add(TERM_IMBALANCE, make_score(me.imbalance, me.imbalance), ScorePair());
        trace_add(TERM_PAWN, pe.score, ScorePair());
        terms.trace_own_rows(board, ctx);
        trace_add(TERM_SPACE, apply_weight(white_space * me.space_weight, EvalWeights[WEIGHT_SPACE]),
                  apply_weight(black_space * me.space_weight, EvalWeights[WEIGHT_SPACE]));
        trace_add(TERM_TOTAL, score, ScorePair());
        terms.closing_lines(me.game_phase, sf, v);
    }

    return us == WHITE ? v : -v;
}
