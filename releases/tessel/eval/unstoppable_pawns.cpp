// The plain bonus of release Tessel for a passed or candidate pawn that a
// side without pieces cannot catch; the pawn entry records both sets.
#include "core/bitboard.h"
#include "eval/r4/eval_context.h"

const ScorePair UNSTOPPABLE_PAWN = make_score(0, 20);

ScorePair evaluate_unstoppable_pawns(const Board& board, Color us, const EvalContext& ctx) {
    if (board.state->non_pawn_material[~us]) return ScorePair();
    const Bitboard b = ctx.pawn_entry->passed_pawns[us] | ctx.pawn_entry->candidate_pawns[us];
    if (!b) return ScorePair();
    return UNSTOPPABLE_PAWN * relative_rank(us, us == WHITE ? highest_bit(b) : lowest_bit(b));
}
