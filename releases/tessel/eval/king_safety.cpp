// Release Tessel's king safety: release 4's attack count with a lower cap
// on the attackers' weight, heavier checks, and no margin.
#include <algorithm>

#include "core/bitboard.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/weights.h"
#include "eval/traced_twin.h"

namespace {

constexpr int ATTACK_WEIGHT_TERM_CAP = 20;
constexpr int QUEEN_CONTACT_CHECK = 24;
constexpr int ROOK_CONTACT_CHECK = 16;
constexpr int QUEEN_CHECK = 12;
constexpr int ROOK_CHECK = 8;
constexpr int BISHOP_CHECK = 2;
constexpr int KNIGHT_CHECK = 3;

}  // namespace

template <Color Us, bool Traced>
ScorePair evaluate_king_safety(const Board& board, const EvalContext& ctx) {
    constexpr Color Them = ~Us;
    ScorePair score = king_shelter<Us>(board, *ctx.pawn_entry);

    // A lone attacker, or attackers that reach no square next to the king,
    // make no danger worth counting.
    if (ctx.king_attacker_count[Them] >= 2 && ctx.king_adjacent_attack_count[Them]) {
        const Square ksq = king_square(board, Us);
        const KingAttackSquares k = king_attack_squares<Us>(board, ctx.attacked_by, ksq);
        // Contact checks weigh double when the attacker can give them now.
        const int contact_factor = board.side_to_move == Them ? 2 : 1;

        int units = std::min(ATTACK_WEIGHT_TERM_CAP,
                             ctx.king_attacker_count[Them] * ctx.king_attacker_weight[Them] / 2) +
                    3 * (ctx.king_adjacent_attack_count[Them] + popcount(k.undefended)) +
                    KingExposedPenalty[relative_square(Us, ksq)] - mg_value(score) / 32;
        units += QUEEN_CONTACT_CHECK * contact_factor * popcount(k.queen_contact);
        units += ROOK_CONTACT_CHECK * contact_factor * popcount(k.rook_contact);
        units += QUEEN_CHECK * popcount(k.queen_checks) + ROOK_CHECK * popcount(k.rook_checks) +
                 BISHOP_CHECK * popcount(k.bishop_checks) + KNIGHT_CHECK * popcount(k.knight_checks);

        const int table = Us == evaluation_root_color() ? 1 : 0;
        score -= KingDanger[table][std::clamp(units, 0, KING_DANGER_MAX_INDEX)];
    }

    trace<Traced>(TERM_KING, Us, score);
    return score;
}

template ScorePair evaluate_king_safety<WHITE, false>(const Board&, const EvalContext&);
template ScorePair evaluate_king_safety<WHITE, true>(const Board&, const EvalContext&);
template ScorePair evaluate_king_safety<BLACK, false>(const Board&, const EvalContext&);
template ScorePair evaluate_king_safety<BLACK, true>(const Board&, const EvalContext&);
