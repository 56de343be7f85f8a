// King safety as release 4 counts it, over the unit weights of the
// release's rules (eval/r4/term_rules.h): the shelter from the pawn entry,
// less the king-danger entry of the attack units when at least two enemy
// pieces attack the king ring and some reach a square next to the king.
// The release's king-safety term wraps it with or without a margin.
#pragma once

#include <algorithm>

#include "core/bitboard.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/term_rules.h"
#include "eval/r4/weights.h"
#include "eval/traced_twin.h"

// Shelter minus king danger of Us's king; danger receives the middle-game
// half of the danger taken off (left alone when there is none).
template <Color Us, bool Traced>
inline ScorePair king_safety_score(const Board& board, const EvalContext& ctx, Value& danger) {
    using namespace term_rules;
    constexpr Color Them = ~Us;
    ScorePair score = king_shelter<Us>(board, *ctx.pawn_entry);

    // A lone attacker, or attackers that reach no square next to the king,
    // make no danger worth counting.
    if (ctx.king_attacker_count[Them] >= 2 && ctx.king_adjacent_attack_count[Them]) {
        const Square ksq = king_square(board, Us);
        const KingAttackSquares k = king_attack_squares<Us>(board, ctx.attacked_by, ksq);
        // Contact checks weigh double when the attacker can give them now.
        const int contact_factor = board.side_to_move == Them ? 2 : 1;

        int units = std::min(KING_ATTACK_WEIGHT_CAP,
                             ctx.king_attacker_count[Them] * ctx.king_attacker_weight[Them] / 2) +
                    3 * (ctx.king_adjacent_attack_count[Them] + popcount(k.undefended)) +
                    KingExposedPenalty[relative_square(Us, ksq)] - mg_value(score) / 32;
        units += QUEEN_CONTACT_CHECK_UNITS * contact_factor * popcount(k.queen_contact);
        units += ROOK_CONTACT_CHECK_UNITS * contact_factor * popcount(k.rook_contact);
        units += QUEEN_CHECK_UNITS * popcount(k.queen_checks) + ROOK_CHECK_UNITS * popcount(k.rook_checks) +
                 BISHOP_CHECK_UNITS * popcount(k.bishop_checks) + KNIGHT_CHECK_UNITS * popcount(k.knight_checks);

        const int table = Us == evaluation_root_color() ? 1 : 0;
        const ScorePair d = KingDanger[table][std::clamp(units, 0, KING_DANGER_MAX_INDEX)];
        score -= d;
        danger = mg_value(d);
    }

    trace<Traced>(TERM_KING, Us, score);
    return score;
}
