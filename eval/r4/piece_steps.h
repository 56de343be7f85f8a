// The steps of release 4's piece terms that a release with other piece
// rules shares: each piece's attack set, the per-piece loop with the
// king-ring counters, the mobility bonus and the pawn-threat penalty, the
// outpost test, and one colour's four piece terms over a mobility area.
#pragma once

#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "eval/apply_weight.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/term_rules.h"
#include "eval/r4/weights.h"
#include "eval/traced_twin.h"

namespace piece_steps {

// The attack set of Us's piece of type Pt on s: bishops see through their
// own queens, rooks through their own rooks and queens, whether pinned or
// not.
template <Color Us, PieceType Pt>
inline Bitboard attack_set(const Board& board, Square s) {
    if constexpr (Pt == KNIGHT) return LeaperAttacks[W_KNIGHT][s];
    else if constexpr (Pt == BISHOP) return bishop_attacks(s, all_pieces(board) ^ pieces_of(board, Us, QUEEN));
    else if constexpr (Pt == ROOK) return rook_attacks(s, all_pieces(board) ^ pieces_of(board, Us, ROOK, QUEEN));
    else return queen_attacks(s, all_pieces(board));
}

// The steps every piece term shares, piece by piece in list order: the
// attacks the release's rules keep of the attack set (eval/r4/term_rules.h),
// the attack row of the type, the king-ring counters, the mobility bonus
// and the pawn-threat penalty (bishops take theirs in their own steps);
// then per_piece(square, mobility count) adds the type's own terms.
template <Color Us, PieceType Pt, bool Traced, class PerPiece>
inline ScorePair score_pieces(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area,
                              PerPiece per_piece) {
    constexpr Color Them = ~Us;
    ScorePair score;
    ctx.attacked_by[Us][Pt] = 0;
    const Square* list = board.piece_list[Us][Pt];
    for (int i = 0; i < board.piece_count[Us][Pt]; ++i) {
        const Square s = list[i];
        const Bitboard b = term_rules::kept_attacks<Us>(board, ctx, s, attack_set<Us, Pt>(board, s));
        ctx.attacked_by[Us][Pt] |= b;
        if (b & ctx.king_ring[Them]) {
            ctx.king_attacker_count[Us]++;
            ctx.king_attacker_weight[Us] += KingAttackWeights[Pt];
            const Bitboard adjacent = b & ctx.attacked_by[Them][KING];
            if (adjacent) ctx.king_adjacent_attack_count[Us] += popcount(adjacent);
        }
        const int mob = popcount(b & mobility_area);
        mobility += MobilityBonus[Pt][mob];
        if (Pt != BISHOP && (ctx.attacked_by[Them][PAWN] & SquareBit[s])) score -= ThreatenedByPawn[Pt];
        score += per_piece(s, mob);
    }
    trace<Traced>(EvalTerm(Pt), Us, score);
    return score;
}

// Outpost bonus when no enemy pawn can ever attack s.
template <Color Us, PieceType Pt>
inline ScorePair outpost_if_safe(const Board& board, const EvalContext& ctx, Square s) {
    if (pieces_of(board, ~Us, PAWN) & PawnSpanAhead[Us][s]) return ScorePair();
    return evaluate_outpost<Us, Pt>(board, ctx, s);
}

// A bishop on a diagonal of the enemy king (on their_king) with at most one
// piece between them pins (or checks); one an enemy pawn attacks gets the
// penalty instead. Then the own pawns on the bishop's square colour and the
// outpost bonus.
template <Color Us>
inline ScorePair bishop_common_terms(const Board& board, const EvalContext& ctx, Square s, Square their_king) {
    ScorePair score;
    if (ctx.attacked_by[~Us][PAWN] & SquareBit[s])
        score -= ThreatenedByPawn[BISHOP];
    else if ((EmptyBoardAttacks[BISHOP][their_king] & SquareBit[s]) &&
             !more_than_one(SquaresBetween[s][their_king] & all_pieces(board)))
        score += BISHOP_PIN;

    score -= BISHOP_PAWNS * pawns_on_same_colour(*ctx.pawn_entry, Us, s);
    score += outpost_if_safe<Us, BISHOP>(board, ctx, s);
    return score;
}

// Rooks and queens on the seventh rank against a king on the eighth, and
// enemy pawns on the squares of pawn_lines (the release's choice of the
// piece's lines), from relative rank 5 on.
template <Color Us>
inline ScorePair major_on_high_rank(const Board& board, Square s, ScorePair on_7th, ScorePair on_pawn,
                                    Bitboard pawn_lines) {
    constexpr Color Them = ~Us;
    ScorePair score;
    if (relative_rank(Us, s) < 4) return score;
    if (relative_rank(Us, s) == 6 && relative_rank(Us, king_square(board, Them)) == 7) score += on_7th;
    score += on_pawn * popcount(pieces_of(board, Them, PAWN) & pawn_lines);
    return score;
}

// One colour's piece terms: knights, bishops, rooks, queens in this order,
// then the colour's full attack set. Fills the colour's mobility sum over
// the squares of mobility_area.
template <Color Us, bool Traced>
ScorePair pieces_of_color(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    mobility = ScorePair();
    ScorePair score = evaluate_knights<Us, Traced>(board, ctx, mobility, mobility_area);
    score += evaluate_bishops<Us, Traced>(board, ctx, mobility, mobility_area);
    score += evaluate_rooks<Us, Traced>(board, ctx, mobility, mobility_area);
    score += evaluate_queens<Us, Traced>(board, ctx, mobility, mobility_area);

    Bitboard* att = ctx.attacked_by[Us];
    att[0] = att[PAWN] | att[KNIGHT] | att[BISHOP] | att[ROOK] | att[QUEEN] | att[KING];
    trace<Traced>(TERM_MOBILITY, Us, apply_weight(mobility, EvalWeights[WEIGHT_MOBILITY]));
    return score;
}

}  // namespace piece_steps

// The piece terms' instances, white and black, untraced and traced, for
// the file that defines them.
#define QUARNEL_PIECE_TERMS(Us, Traced)                                                                \
    template ScorePair evaluate_knights<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard); \
    template ScorePair evaluate_bishops<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard); \
    template ScorePair evaluate_rooks<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard);   \
    template ScorePair evaluate_queens<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard);
#define QUARNEL_PIECE_TERM_INSTANCES    \
    QUARNEL_PIECE_TERMS(WHITE, false) \
    QUARNEL_PIECE_TERMS(WHITE, true)  \
    QUARNEL_PIECE_TERMS(BLACK, false) \
    QUARNEL_PIECE_TERMS(BLACK, true)
