// Release 3's passed pawns: a larger base than release 4's, and a bonus for
// the pawn's free path that goes to the end game only.
#include "core/bitboard.h"
#include "eval/apply_weight.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/weights.h"
#include "eval/traced_twin.h"

namespace {

// The end-game bonus per rank factor for the squares in front of the pawn:
// all of them safe and defended, all safe, the unsafe ones all defended,
// or some unsafe square left undefended.
constexpr int PATH_SAFE_AND_DEFENDED = 17;
constexpr int PATH_SAFE = 15;
constexpr int PATH_UNSAFE_DEFENDED = 13;
constexpr int PATH_UNSAFE = 8;

template <Color Us>
int free_path_bonus(const Board& board, const EvalContext& ctx, Square s) {
    constexpr Color Them = ~Us;
    const Bitboard path = FileAhead[Us][s];
    const Bitboard defended = path & ctx.attacked_by[Us][0];
    // An enemy rook or queen behind the pawn attacks its whole path.
    const Bitboard unsafe = (sliders_behind<Us>(board, s) & pieces_of(board, Them))
                                ? path
                                : path & (pieces_of(board, Them) | ctx.attacked_by[Them][0]);
    if (!unsafe) return defended == path ? PATH_SAFE_AND_DEFENDED : PATH_SAFE;
    return (unsafe & ~defended) ? PATH_UNSAFE : PATH_UNSAFE_DEFENDED;
}

}  // namespace

template <Color Us, bool Traced>
ScorePair evaluate_passed_pawns(const Board& board, const EvalContext& ctx) {
    constexpr int Up = Us == WHITE ? 8 : -8;
    ScorePair score;

    Bitboard passed = ctx.pawn_entry->passed_pawns[Us];
    while (passed) {
        // The pawn entry records no pawn on its last rank, which would have
        // no square in front.
        const Square s = pop_lowest_bit(passed);
        const int r = relative_rank(Us, s);
        const int rr = (r - 1) * (r - 2);
        const int mg = 20 * rr;
        int eg = 10 * (rr + r);

        if (rr) {
            const Square block = s + Up;
            eg += passed_pawn_king_term<Us>(board, block, rr);
            if (piece_on(board, block) == NO_PIECE) eg += rr * free_path_bonus<Us>(board, ctx, s);
        }

        eg = passed_pawn_support_and_rook_file<Us>(board, s, r - 1, eg);
        score += make_score(mg, eg);
    }

    score = apply_weight(score, EvalWeights[WEIGHT_PASSED_PAWNS]);
    trace<Traced>(TERM_PASSED, Us, score);
    return score;
}

template ScorePair evaluate_passed_pawns<WHITE, false>(const Board&, const EvalContext&);
template ScorePair evaluate_passed_pawns<WHITE, true>(const Board&, const EvalContext&);
template ScorePair evaluate_passed_pawns<BLACK, false>(const Board&, const EvalContext&);
template ScorePair evaluate_passed_pawns<BLACK, true>(const Board&, const EvalContext&);
