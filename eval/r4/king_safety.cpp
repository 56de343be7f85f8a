#include <algorithm>

#include "core/bitboard.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/weights.h"
#include "eval/traced_twin.h"

template <Color Us, bool Traced>
ScorePair evaluate_king_safety(const Board& board, const EvalContext& ctx, Value margins[COLOR_NB]) {
    constexpr Color Them = ~Us;
    ScorePair score = king_shelter<Us>(board, *ctx.pawn_entry);

    // A lone attacker, or attackers that reach no square next to the king,
    // make no danger worth counting.
    if (ctx.king_attacker_count[Them] >= 2 && ctx.king_adjacent_attack_count[Them]) {
        const Square ksq = king_square(board, Us);
        const KingAttackSquares k = king_attack_squares<Us>(board, ctx.attacked_by, ksq);
        const bool them_to_move = board.side_to_move == Them;

        int units = std::min(25, ctx.king_attacker_count[Them] * ctx.king_attacker_weight[Them] / 2) +
                    3 * (ctx.king_adjacent_attack_count[Them] + popcount(k.undefended)) +
                    KingExposedPenalty[relative_square(Us, ksq)] - mg_value(score) / 32;
        // Contact checks weigh double when the attacker can give them now.
        units += popcount(k.queen_contact) * (them_to_move ? 12 : 6);
        units += popcount(k.rook_contact) * (them_to_move ? 8 : 4);
        units += 3 * popcount(k.queen_checks) + 2 * popcount(k.rook_checks) + popcount(k.bishop_checks) +
                 popcount(k.knight_checks);

        const int table = Us == evaluation_root_color() ? 1 : 0;
        const ScorePair danger = KingDanger[table][std::clamp(units, 0, KING_DANGER_MAX_INDEX)];
        score -= danger;
        margins[Us] += mg_value(danger);
    }

    trace<Traced>(TERM_KING, Us, score);
    return score;
}

template ScorePair evaluate_king_safety<WHITE, false>(const Board&, const EvalContext&, Value[COLOR_NB]);
template ScorePair evaluate_king_safety<WHITE, true>(const Board&, const EvalContext&, Value[COLOR_NB]);
template ScorePair evaluate_king_safety<BLACK, false>(const Board&, const EvalContext&, Value[COLOR_NB]);
template ScorePair evaluate_king_safety<BLACK, true>(const Board&, const EvalContext&, Value[COLOR_NB]);
