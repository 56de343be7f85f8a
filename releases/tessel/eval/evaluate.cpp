// Release Tessel's evaluation pipeline and its traced twin: release 4's
// order of terms without a margin, and a plain bonus for the most advanced
// passed or candidate pawn in place of the pawn race.
#include "eval/r4/evaluate.h"

#include <iomanip>

#include "core/bitboard.h"
#include "releases/tessel/core/tessel_board.h"
#include "eval/apply_weight.h"
#include "eval/r4/blend_steps.h"
#include "eval/r4/endgame.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/piece_steps.h"
#include "search/r4/threads.h"

namespace {

template <bool Traced>
Value evaluate_board(const Board& board) {
    SearchThread* owner = board.owner_thread;
    const StateRecord* st = board.state;
    const Color us = board.side_to_move;

    ScorePair score = st->psq_score + (us == WHITE ? TEMPO : -TEMPO);

    MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
    score += make_score(me.imbalance, me.imbalance);
    if (me.value_function) return me.value_function->evaluate(board);

    PawnCacheEntry& pe = probe_pawns(board, owner->pawn_cache);
    score += apply_weight(pe.score, EvalWeights[WEIGHT_PAWN_STRUCTURE]);

    EvalContext ctx;
    ctx.material_entry = &me;
    ctx.pawn_entry = &pe;
    // Both colours' pins before any term: a pinned piece attacks only
    // along the line through its king.
    ctx.pinned_pieces[WHITE] = slider_blockers(board, king_square(board, WHITE), BLACK, WHITE);
    ctx.pinned_pieces[BLACK] = slider_blockers(board, king_square(board, BLACK), WHITE, BLACK);
    init_eval_context<WHITE>(board, ctx);
    init_eval_context<BLACK>(board, ctx);

    // A colour's mobility counts no square of its own pawns and king and
    // none an enemy pawn attacks.
    auto mobility_area = [&](Color c) { return ~(pieces_of(board, c, PAWN, KING) | ctx.attacked_by[~c][PAWN]); };
    ScorePair mobility[COLOR_NB];
    score += piece_steps::pieces_of_color<WHITE, Traced>(board, ctx, mobility[WHITE], mobility_area(WHITE));
    score -= piece_steps::pieces_of_color<BLACK, Traced>(board, ctx, mobility[BLACK], mobility_area(BLACK));
    score += apply_weight(mobility[WHITE] - mobility[BLACK], EvalWeights[WEIGHT_MOBILITY]);

    const ScorePair white_king = evaluate_king_safety<WHITE, Traced>(board, ctx);
    score += white_king - evaluate_king_safety<BLACK, Traced>(board, ctx);
    const ScorePair white_threats = evaluate_threats<WHITE, Traced>(board, ctx);
    score += white_threats - evaluate_threats<BLACK, Traced>(board, ctx);
    const ScorePair white_passed = evaluate_passed_pawns<WHITE, Traced>(board, ctx);
    score += white_passed - evaluate_passed_pawns<BLACK, Traced>(board, ctx);

    const Value* npm = st->non_pawn_material;
    if (npm[WHITE] == 0 || npm[BLACK] == 0)
        score += evaluate_unstoppable_pawns(board, WHITE, ctx) - evaluate_unstoppable_pawns(board, BLACK, ctx);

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
        trace_add(TERM_MATERIAL, st->psq_score, ScorePair());
        trace_add(TERM_IMBALANCE, make_score(me.imbalance, me.imbalance), ScorePair());
        trace_add(TERM_PAWN, pe.score, ScorePair());
        trace_add(TERM_SPACE, apply_weight(white_space * me.space_weight, EvalWeights[WEIGHT_SPACE]),
                  apply_weight(black_space * me.space_weight, EvalWeights[WEIGHT_SPACE]));
        trace_add(TERM_TOTAL, score, ScorePair());
        const int phase = me.game_phase;
        TraceStream << std::noshowpos << "\nScaling: " << std::setw(6) << 100.0 * phase / 128 << "% MG, "
                    << std::setw(6) << 100.0 * (1.0 - phase / 128.0) << "% * " << std::setw(6) << sf * 100.0 / 64
                    << "% EG.\n"
                    << "Total evaluation: " << value_in_pawns(v);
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

Value evaluate(const Board& board) { return evaluate_board<false>(board); }

Value evaluate_traced(const Board& board) { return evaluate_board<true>(board); }
