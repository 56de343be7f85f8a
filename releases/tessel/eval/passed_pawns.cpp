// Release Tessel's passed pawns: release 4's, with an own rook or queen
// behind the pawn guarding its whole path, and a quarter more end-game
// bonus for the side with fewer pawns.
#include "core/bitboard.h"
#include "eval/apply_weight.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/weights.h"
#include "eval/traced_twin.h"

namespace {

// Below a knight's worth of pieces the defender can hardly stop a rook
// pawn; a rook or queen holds it better than minor pieces.
constexpr Value ROOK_PAWN_MATERIAL = 818;
constexpr Bitboard ROOK_FILES = 0x8181818181818181ULL;

}  // namespace

template <Color Us, bool Traced>
ScorePair evaluate_passed_pawns(const Board& board, const EvalContext& ctx) {
    constexpr Color Them = ~Us;
    constexpr int Up = Us == WHITE ? 8 : -8;
    const Bitboard own_pawns = pieces_of(board, Us, PAWN);
    const bool fewer_pawns = board.piece_count[Us][PAWN] < board.piece_count[Them][PAWN];
    ScorePair score;

    Bitboard passed = ctx.pawn_entry->passed_pawns[Us];
    while (passed) {
        // The pawn entry records no pawn on its last rank, which would have
        // no square in front.
        const Square s = pop_lowest_bit(passed);
        auto [r, rr, mg, eg] = passed_pawn_base<Us>(s);

        if (rr) {
            const Square block = s + Up;
            eg += passed_pawn_king_term<Us>(board, block, rr);

            if (piece_on(board, block) == NO_PIECE) {
                const Bitboard path = FileAhead[Us][s];
                const Bitboard behind = sliders_behind<Us>(board, s);
                const Bitboard unsafe_path =
                    (behind & pieces_of(board, Them)) ? path : path & (ctx.attacked_by[Them][0] | pieces_of(board, Them));
                const Bitboard defended_path = (behind & pieces_of(board, Us)) ? path : path & ctx.attacked_by[Us][0];

                int k = !unsafe_path ? 15 : !(unsafe_path & SquareBit[block]) ? 9 : 3;
                if (defended_path == path)
                    k += 6;
                else if (defended_path & SquareBit[block])
                    k += (unsafe_path & ~defended_path) ? 2 : 4;
                mg += k * rr;
                eg += k * rr;
            }
        }

        // Supported from the side or from just behind.
        const Bitboard neighbours = own_pawns & NeighbourFiles[file_of(s)];
        const Bitboard rank = RankSet[rank_of(s)];
        if (neighbours & rank)
            eg += 20 * r;
        else if (neighbours & shift_bits<-Up>(rank))
            eg += 12 * r;

        if (SquareBit[s] & ROOK_FILES) {
            if (board.state->non_pawn_material[Them] < ROOK_PAWN_MATERIAL)
                eg += eg / 4;
            else if (pieces_of(board, Them, ROOK, QUEEN))
                eg -= eg / 4;
        }
        if (fewer_pawns) eg += eg / 4;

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
