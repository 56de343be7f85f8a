#include "eval/r4/evaluate.h"

#include <iomanip>

#include "core/bitboard.h"
#include "eval/apply_weight.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/endgame.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/traced_twin.h"
#include "search/r4/threads.h"

namespace {

// One colour's piece terms: knights, bishops, rooks, queens in this order,
// then the colour's full attack set. Fills the colour's mobility sum.
template <Color Us, bool Traced>
ScorePair evaluate_pieces_of_color(const Board& board, EvalContext& ctx, ScorePair& mobility) {
    constexpr Color Them = ~Us;
    mobility = ScorePair();
    const Bitboard mobility_area = ~(pieces_of(board, Us, PAWN, KING) | ctx.attacked_by[Them][PAWN]);

    ScorePair score = evaluate_knights<Us, Traced>(board, ctx, mobility, mobility_area);
    score += evaluate_bishops<Us, Traced>(board, ctx, mobility, mobility_area);
    score += evaluate_rooks<Us, Traced>(board, ctx, mobility, mobility_area);
    score += evaluate_queens<Us, Traced>(board, ctx, mobility, mobility_area);

    Bitboard* att = ctx.attacked_by[Us];
    att[0] = att[PAWN] | att[KNIGHT] | att[BISHOP] | att[ROOK] | att[QUEEN] | att[KING];
    trace<Traced>(TERM_MOBILITY, Us, apply_weight(mobility, EvalWeights[WEIGHT_MOBILITY]));
    return score;
}

// The scale factor of the stronger side, lowered for opposite-coloured
// bishops while pieces are still on the board.
int evaluation_scale_factor(const Board& board, const MaterialCacheEntry& me, ScorePair score) {
    const Color strong = eg_value(score) > 0 ? WHITE : BLACK;
    const int sf = scale_factor_of(me, board, strong);
    if (me.game_phase >= 128 || sf != SCALE_NORMAL || !opposite_coloured_bishops(board)) return sf;

    const Value* npm = board.state->non_pawn_material;
    if (npm[WHITE] == BISHOP_VALUE_MG && npm[BLACK] == BISHOP_VALUE_MG)
        return popcount(pieces_of(board, PAWN)) == 1 ? 8 : 32;
    return 50;
}

// The lines the report prints under its table, from white's point of view.
void write_closing_lines(const Value margins[COLOR_NB], int phase, int sf, Value v) {
    TraceStream << std::showpos << "\nUncertainty margin: White: " << value_in_pawns(margins[WHITE])
                << ", Black: " << value_in_pawns(margins[BLACK]) << std::noshowpos << "\nScaling: " << std::setw(6)
                << 100.0 * phase / 128 << "% MG, " << std::setw(6) << 100.0 * (1.0 - phase / 128.0) << "% * "
                << std::setw(6) << sf * 100.0 / 64 << "% EG.\n"
                << "Total evaluation: " << value_in_pawns(v);
}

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
    init_eval_context<WHITE>(board, ctx);
    init_eval_context<BLACK>(board, ctx);

    ScorePair mobility[COLOR_NB];
    score += evaluate_pieces_of_color<WHITE, Traced>(board, ctx, mobility[WHITE]);
    score -= evaluate_pieces_of_color<BLACK, Traced>(board, ctx, mobility[BLACK]);
    score += apply_weight(mobility[WHITE] - mobility[BLACK], EvalWeights[WEIGHT_MOBILITY]);

    // White's instance of each term runs before black's.
    const ScorePair white_king = evaluate_king_safety<WHITE, Traced>(board, ctx, margins);
    score += white_king - evaluate_king_safety<BLACK, Traced>(board, ctx, margins);
    const ScorePair white_threats = evaluate_threats<WHITE, Traced>(board, ctx);
    score += white_threats - evaluate_threats<BLACK, Traced>(board, ctx);
    const ScorePair white_passed = evaluate_passed_pawns<WHITE, Traced>(board, ctx);
    score += white_passed - evaluate_passed_pawns<BLACK, Traced>(board, ctx);

    // The race of passed pawns matters once a side has no pieces left.
    const Value* npm = st->non_pawn_material;
    if (npm[WHITE] == 0 || npm[BLACK] == 0) score += make_score(0, evaluate_unstoppable_pawns(board, ctx));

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
