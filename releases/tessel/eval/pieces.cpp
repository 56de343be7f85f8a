// Release Tessel's piece terms: release 4's, with a pinned piece's attacks
// cut down to the line through its king, and knights paying for each enemy
// pawn fewer than five.
#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/piece_steps.h"
#include "eval/traced_twin.h"

using namespace piece_steps;

const ScorePair KNIGHT_PAWNS = make_score(8, 4);

namespace {

// Knights and bishops on relative ranks 1 to 4 with a pawn just ahead.
template <Color Us>
inline bool behind_pawn(const Board& board, Square s) {
    constexpr int Up = Us == WHITE ? 8 : -8;
    return relative_rank(Us, s) < 4 && (pieces_of(board, PAWN) & SquareBit[s + Up]);
}

// The steps every piece term shares, piece by piece in list order: the
// attack set (a pinned piece keeps only the line through its king), the
// attack row of the type, the king-ring counters, the mobility bonus and
// the pawn-threat penalty (bishops take theirs in their own steps); then
// per_piece(square, mobility count) adds the type's own terms.
template <Color Us, PieceType Pt, bool Traced, class PerPiece>
inline ScorePair score_pinned_pieces(const Board& board, EvalContext& ctx, ScorePair& mobility,
                                     Bitboard mobility_area, PerPiece per_piece) {
    constexpr Color Them = ~Us;
    const Square ksq = king_square(board, Us);
    ScorePair score;
    ctx.attacked_by[Us][Pt] = 0;
    const Square* list = board.piece_list[Us][Pt];
    for (int i = 0; i < board.piece_count[Us][Pt]; ++i) {
        const Square s = list[i];
        Bitboard b = attack_set<Us, Pt>(board, s);
        if (ctx.pinned_pieces[Us] & SquareBit[s]) b &= LineThrough[ksq][s];
        ctx.attacked_by[Us][Pt] |= b;
        if (b & ctx.king_ring[Them]) {
            ctx.king_attacker_count[Us]++;
            ctx.king_attacker_weight[Us] += KingAttackWeights[Pt];
            ctx.king_adjacent_attack_count[Us] += popcount(b & ctx.attacked_by[Them][KING]);
        }
        const int mob = popcount(b & mobility_area);
        mobility += MobilityBonus[Pt][mob];
        if (Pt != BISHOP && (ctx.attacked_by[Them][PAWN] & SquareBit[s])) score -= ThreatenedByPawn[Pt];
        score += per_piece(s, mob);
    }
    trace<Traced>(EvalTerm(Pt), Us, score);
    return score;
}

}  // namespace

template <Color Us, bool Traced>
ScorePair evaluate_knights(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    const int their_pawns = board.piece_count[~Us][PAWN];
    const ScorePair few_pawns = KNIGHT_PAWNS * (their_pawns < 5 ? 5 - their_pawns : 0);
    return score_pinned_pieces<Us, KNIGHT, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        ScorePair score = outpost_if_safe<Us, KNIGHT>(board, ctx, s) - few_pawns;
        if (behind_pawn<Us>(board, s)) score += MINOR_BEHIND_PAWN;
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_bishops(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    const Square their_king = king_square(board, ~Us);
    return score_pinned_pieces<Us, BISHOP, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        ScorePair score = bishop_common_terms<Us>(board, ctx, s, their_king);
        if (behind_pawn<Us>(board, s)) score += MINOR_BEHIND_PAWN;
        score -= TRAPPED_BISHOP_A1H1 * trapped_bishop_count<Us>(board, s);
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_rooks(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    constexpr Color Them = ~Us;
    const Square ksq = king_square(board, Us);
    const PawnCacheEntry& pe = *ctx.pawn_entry;
    return score_pinned_pieces<Us, ROOK, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int mob) {
        ScorePair score = major_on_high_rank<Us>(board, s, ROOK_ON_7TH, ROOK_ON_PAWN, EmptyBoardAttacks[ROOK][s]);
        const int rf = file_of(s);
        if (file_is_semi_open(pe, Us, rf))
            score += file_is_semi_open(pe, Them, rf) ? ROOK_ON_OPEN_FILE : ROOK_ON_SEMI_OPEN_FILE;
        else if (mob <= 3 && rook_boxed_in<Us>(s, ksq, pe.semi_open_files[Us]))
            score -= (TRAPPED_ROOK - make_score(8 * mob, 0)) * trapped_rook_factor<Us>(board);
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_queens(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    return score_pinned_pieces<Us, QUEEN, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        return major_on_high_rank<Us>(board, s, QUEEN_ON_7TH, QUEEN_ON_PAWN, EmptyBoardAttacks[ROOK][s]);
    });
}

QUARNEL_PIECE_TERM_INSTANCES
