#include "eval/r4/evaluate.h"

#include "core/bitboard.h"
#include "eval/apply_weight.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/endgame.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluation_steps.h"
#include "search/r4/threads.h"

namespace {

template <bool Traced>
Value evaluate_board(const Board& board, Value& margin) {
    SearchThread* owner = board.owner_thread;
    const StateRecord* st = board.state;
    const Color us = board.side_to_move;
    Value margins[COLOR_NB] = {0, 0};

    // The tempo belongs to the side to move from the start.
    const ScorePair material = st->psq_score + (us == WHITE ? TEMPO : -TEMPO);
    ScorePair score = material;

    MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
    score += make_score(me.imbalance, me.imbalance);
    if (me.value_function) {
        margin = 0;
        return me.value_function->evaluate(board);
    }

    PawnCacheEntry& pe = probe_pawns(board, owner->pawn_cache);
    score += apply_weight(pe.score, EvalWeights[WEIGHT_PAWN_STRUCTURE]);

    EvalContext ctx;
    ctx.material_entry = &me;
    ctx.pawn_entry = &pe;
    // A colour's mobility counts no square of its own pawns and king and
    // none an enemy pawn attacks.
    score += evaluate_middle_terms<Traced>(board, ctx, margins, [&](Color c) {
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
    margin = margins[us];
    const Value v = blend_phases(score, me.game_phase, sf);

    if constexpr (Traced) {
        trace_add(TERM_MATERIAL, material, ScorePair());
        trace_add(TERM_IMBALANCE, make_score(me.imbalance, me.imbalance), ScorePair());
        trace_add(TERM_PAWN, pe.score, ScorePair());
        trace_add(TERM_UNSTOPPABLE, make_score(0, evaluate_unstoppable_pawns(board, ctx)), ScorePair());
        trace_add(TERM_SPACE, apply_weight(white_space * me.space_weight, EvalWeights[WEIGHT_SPACE]),
                  apply_weight(black_space * me.space_weight, EvalWeights[WEIGHT_SPACE]));
        trace_add(TERM_TOTAL, score, ScorePair());
        write_closing_lines(margins, me.game_phase, sf, v);
    }

    return us == WHITE ? v : -v;
}

}  // namespace

Value blend_phases(ScorePair score, int phase, int scale_factor) {
    // The scale factor divides first, then the phases are weighted.
    const int eg = eg_value(score) * scale_factor / 64;
    const int v = (mg_value(score) * phase + eg * (128 - phase)) / 128;
    return v >= 0 ? v & ~3 : (v + 3) & ~3;
}

Value evaluate(const Board& board, Value& margin) { return evaluate_board<false>(board, margin); }

Value evaluate_traced(const Board& board, Value& margin) { return evaluate_board<true>(board, margin); }
