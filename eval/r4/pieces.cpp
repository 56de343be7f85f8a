// The knight, bishop, rook and queen terms of release 4 over the shared
// steps of eval/r4/piece_steps.h. Release Tessel compiles this file too:
// its pinned-piece and knight rules come through eval/r4/term_rules.h.
#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/piece_steps.h"
#include "eval/eval_terms_common.h"
#include "eval/traced_twin.h"

using namespace piece_steps;

namespace {

// Knights and bishops on relative ranks 1 to 4 with a pawn just ahead.
template <Color Us>
inline bool behind_pawn(const Board& board, Square s) {
    constexpr int Up = Us == WHITE ? 8 : -8;
    // The rank test must come first: it limits s to rank index 3 seen from Us, so s + Up stays on
    // the board and SquareBit is not read out of bounds. A white piece on index 3 looks at index 4
    // of the same file. The pawn may be of either colour.
    return relative_rank(Us, s) < 4 && (pieces_of(board, PAWN) & SquareBit[s + Up]);
}

}  // namespace

template <Color Us, bool Traced>
ScorePair evaluate_knights(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    // The lambda yields the knight's own extras for one square. It ignores the second argument,
    // which only evaluate_rooks uses.
    return score_pieces<Us, KNIGHT, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        // The penalty is a zero pair under release 4's rules, so the subtraction changes nothing
        // here; it stays so that a release shadowing term_rules can charge for it.
        ScorePair score = outpost_if_safe<Us, KNIGHT>(board, ctx, s) - term_rules::knight_pawn_penalty<Us>(board);
        if (behind_pawn<Us>(board, s)) score += MINOR_BEHIND_PAWN;
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_bishops(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    constexpr Color Them = ~Us;
    const Square their_king = king_square(board, Them);
    return score_pieces<Us, BISHOP, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        ScorePair score = bishop_common_terms<Us>(board, ctx, s, their_king);
        if (behind_pawn<Us>(board, s)) score += MINOR_BEHIND_PAWN;
        // The count scales the penalty, so a count of 0 costs nothing.
        score -= TRAPPED_BISHOP_A1H1 * trapped_bishop_count<Us>(board, s);
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_rooks(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    constexpr Color Them = ~Us;
    const Square ksq = king_square(board, Us);
    // ctx.pawn_entry is dereferenced at once, so it must be set before this term runs.
    const PawnCacheEntry& pe = *ctx.pawn_entry;
    return score_pieces<Us, ROOK, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int mob) {
        ScorePair score = major_on_high_rank<Us>(board, s, ROOK_ON_7TH, ROOK_ON_PAWN, EmptyBoardAttacks[ROOK][s]);
        const int rf = file_of(s);
        // The trapped test is reached only when the file is not semi-open for Us, so no rook gets
        // both a file bonus and the penalty. Each mobility square takes 8 off the middle-game half
        // of TRAPPED_ROOK before the factor multiplies it: mob 3 takes off 24, mob 0 leaves it
        // whole.
        if (file_is_semi_open(pe, Us, rf))
            score += file_is_semi_open(pe, Them, rf) ? ROOK_ON_OPEN_FILE : ROOK_ON_SEMI_OPEN_FILE;
        else if (mob <= 3 && rook_boxed_in<Us>(s, ksq, pe.semi_open_files[Us]))
            score -= (TRAPPED_ROOK - make_score(8 * mob, 0)) * trapped_rook_factor<Us>(board);
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_queens(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    return score_pieces<Us, QUEEN, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        // The set passed is the rook's, as in evaluate_rooks, so a queen's diagonals are not in
        // it.
        return major_on_high_rank<Us>(board, s, QUEEN_ON_7TH, QUEEN_ON_PAWN, EmptyBoardAttacks[ROOK][s]);
    });
}

QUARNEL_PIECE_TERM_INSTANCES
