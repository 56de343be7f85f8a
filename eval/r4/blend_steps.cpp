#include "eval/r4/blend_steps.h"

#include <iomanip>

#include "core/bitboard.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"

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
                << ", Black: " << value_in_pawns(margins[BLACK]);
    write_scaling_lines(phase, sf, v);
}

void write_scaling_lines(int phase, int sf, Value v) {
    TraceStream << std::noshowpos << "\nScaling: " << std::setw(6) << 100.0 * phase / 128 << "% MG, "
                << std::setw(6) << 100.0 * (1.0 - phase / 128.0) << "% * " << std::setw(6) << sf * 100.0 / 64
                << "% EG.\n"
                << "Total evaluation: " << value_in_pawns(v);
}
