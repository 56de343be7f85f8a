// Release 4's passed pawns. Release Tessel compiles this file too: its
// rules for a guarded path and for the side with fewer pawns come through
// eval/r4/term_rules.h.
#include "core/bitboard.h"
#include "eval/apply_weight.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/term_rules.h"
#include "eval/r4/weights.h"
#include "eval/traced_twin.h"

// Sums the base, king, path and support terms of each recorded passer. It reads the enemy's full
// attack set, so the enemy's piece terms must have run first.
template <Color Us, bool Traced>
ScorePair evaluate_passed_pawns(const Board& board, const EvalContext& ctx) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;
    ScorePair score;

    Bitboard passed = ctx.pawn_entry->passed_pawns[Us];
    while (passed) {
        // The pawn entry records no pawn on its last rank, which would have
        // no square in front.
        const Square s = pop_lowest_bit(passed);
        auto [r, rr, mg, eg] = passed_pawn_base<Us>(s);

        // With rr at 0 the path bonus k * rr would vanish, so the path is not examined.
        if (rr) {
            const Square block = s + Up;
            eg += passed_pawn_king_term<Us>(board, block, rr);

            if (piece_on(board, block) == NO_PIECE) {
                const Bitboard path = FileAhead[Us][s];
                const Bitboard defended_path = term_rules::defended_passer_path<Us>(board, ctx, s, path);
                // An enemy slider behind the pawn makes the whole path unsafe; otherwise only
                // squares the enemy attacks or occupies count.
                const Bitboard unsafe_path = (sliders_behind<Us>(board, s) & pieces_of(board, Them))
                                                 ? path
                                                 : path & (ctx.attacked_by[Them][0] | pieces_of(board, Them));

                // A free path gives 15, a safe block square with trouble further on 9, an unsafe
                // block square 3. A fully defended path adds 6; a defended block square adds 4 if
                // every unsafe square is defended too, else 2. So a safe, defended block square
                // before an unsafe, undefended one gives 9 + 2 = 11.
                int k = !unsafe_path ? 15 : !(unsafe_path & SquareBit[block]) ? 9 : 3;
                if (defended_path == path)
                    k += 6;
                else if (defended_path & SquareBit[block])
                    k += (unsafe_path & ~defended_path) ? 2 : 4;
                mg += k * rr;
                eg += k * rr;
            }
        }

        eg = term_rules::passer_end_game_bonus<Us>(board, passed_pawn_support_and_rook_file<Us>(board, s, r, eg));
        score += make_score(mg, eg);
    }

    // The weight is applied once to the sum, so the trace shows the weighted score.
    score = apply_weight(score, EvalWeights[WEIGHT_PASSED_PAWNS]);
    trace<Traced>(TERM_PASSED, Us, score);
    return score;
}

template ScorePair evaluate_passed_pawns<WHITE, false>(const Board&, const EvalContext&);
template ScorePair evaluate_passed_pawns<WHITE, true>(const Board&, const EvalContext&);
template ScorePair evaluate_passed_pawns<BLACK, false>(const Board&, const EvalContext&);
template ScorePair evaluate_passed_pawns<BLACK, true>(const Board&, const EvalContext&);
