// Release 3's knight, bishop, rook and queen terms, over the steps every
// piece term of release 4 shares (eval/r4/piece_steps.h). Knights and
// bishops have no bonus for standing behind a pawn; rooks and queens count
// the enemy pawns on their own rank; a rook shut in by its king is trapped
// up to six squares of mobility.
#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/piece_steps.h"

using namespace piece_steps;

namespace {

// A rook with at most this many squares of mobility may be trapped.
constexpr int TRAPPED_ROOK_MOBILITY = 6;
// The trapped-rook penalty: the base less this much per square of mobility.
constexpr int TRAPPED_ROOK_BASE = 180;
constexpr int TRAPPED_ROOK_PER_SQUARE = 16;

}  // namespace

template <Color Us, bool Traced>
ScorePair evaluate_knights(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    return score_pieces<Us, KNIGHT, Traced>(board, ctx, mobility, mobility_area,
                                            [&](Square s, int) { return outpost_if_safe<Us, KNIGHT>(board, ctx, s); });
}

template <Color Us, bool Traced>
ScorePair evaluate_bishops(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    constexpr Color Them = ~Us;
    const Square their_king = king_square(board, Them);
    return score_pieces<Us, BISHOP, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        ScorePair score = bishop_common_terms<Us>(board, ctx, s, their_king);
        // The count is in halves of the penalty (0, 1, 2 or 4).
        score -= TRAPPED_BISHOP_A1H1 * trapped_bishop_count<Us>(board, s) / 2;
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_rooks(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    constexpr Color Them = ~Us;
    const Square ksq = king_square(board, Us);
    const PawnCacheEntry& pe = *ctx.pawn_entry;
    return score_pieces<Us, ROOK, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int mob) {
        ScorePair score = major_on_high_rank<Us>(board, s, ROOK_ON_7TH, ROOK_ON_PAWN, RankSet[rank_of(s)]);
        const int rf = file_of(s);
        if (file_is_semi_open(pe, Us, rf)) {
            score += file_is_semi_open(pe, Them, rf) ? ROOK_ON_OPEN_FILE : ROOK_ON_SEMI_OPEN_FILE;
        } else if (mob <= TRAPPED_ROOK_MOBILITY && rf != file_of(ksq) &&
                   rook_boxed_in<Us>(s, ksq, pe.semi_open_files[Us])) {
            // Half the penalty while a castling right may still free the rook.
            const int penalty = TRAPPED_ROOK_BASE - TRAPPED_ROOK_PER_SQUARE * mob;
            score -= make_score(penalty * trapped_rook_factor<Us>(board) / 2, 0);
        }
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_queens(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    return score_pieces<Us, QUEEN, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        return major_on_high_rank<Us>(board, s, QUEEN_ON_7TH, QUEEN_ON_PAWN, RankSet[rank_of(s)]);
    });
}

QUARNEL_PIECE_TERM_INSTANCES
