#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/eval_terms_common.h"
#include "eval/traced_twin.h"

namespace {

// A colour attacks the enemy king only with a queen and this much material.
constexpr Value KING_ATTACK_MATERIAL = 2720;

// The attack set of Us's piece of type Pt on s: bishops see through their
// own queens, rooks through their own rooks and queens. A pinned piece keeps
// every square.
template <Color Us, PieceType Pt>
inline Bitboard attack_set(const Board& board, Square s) {
    if constexpr (Pt == KNIGHT) return LeaperAttacks[W_KNIGHT][s];
    else if constexpr (Pt == BISHOP) return bishop_attacks(s, all_pieces(board) ^ pieces_of(board, Us, QUEEN));
    else if constexpr (Pt == ROOK) return rook_attacks(s, all_pieces(board) ^ pieces_of(board, Us, ROOK, QUEEN));
    else return queen_attacks(s, all_pieces(board));
}

// The steps every piece term shares, piece by piece in list order: the
// attack row of the type, the king-ring counters, the mobility bonus and
// the pawn-threat penalty (bishops take theirs in their own steps); then
// per_piece(square, mobility count) adds the type's own terms.
template <Color Us, PieceType Pt, bool Traced, class PerPiece>
inline ScorePair score_pieces(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area,
                              PerPiece per_piece) {
    constexpr Color Them = ~Us;
    ScorePair score;
    ctx.attacked_by[Us][Pt] = 0;
    const Square* list = board.piece_list[Us][Pt];
    for (int i = 0; i < board.piece_count[Us][Pt]; ++i) {
        const Square s = list[i];
        const Bitboard b = attack_set<Us, Pt>(board, s);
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

// Knights and bishops on relative ranks 1 to 4 with a pawn just ahead.
template <Color Us>
inline bool behind_pawn(const Board& board, Square s) {
    constexpr int Up = Us == WHITE ? 8 : -8;
    return relative_rank(Us, s) < 4 && (pieces_of(board, PAWN) & SquareBit[s + Up]);
}

// Outpost bonus when no enemy pawn can ever attack s.
template <Color Us, PieceType Pt>
inline ScorePair outpost_if_safe(const Board& board, const EvalContext& ctx, Square s) {
    if (pieces_of(board, ~Us, PAWN) & PawnSpanAhead[Us][s]) return ScorePair();
    return evaluate_outpost<Us, Pt>(board, ctx, s);
}

// Rooks and queens on the seventh rank against a king on the eighth, and
// enemy pawns on the piece's rank or file, from relative rank 5 on.
template <Color Us>
inline ScorePair major_on_high_rank(const Board& board, Square s, ScorePair on_7th, ScorePair on_pawn) {
    constexpr Color Them = ~Us;
    ScorePair score;
    if (relative_rank(Us, s) < 4) return score;
    if (relative_rank(Us, s) == 6 && relative_rank(Us, king_square(board, Them)) == 7) score += on_7th;
    score += on_pawn * popcount(pieces_of(board, Them, PAWN) & EmptyBoardAttacks[ROOK][s]);
    return score;
}

}  // namespace

template <Color Us>
void init_eval_context(const Board& board, EvalContext& ctx) {
    constexpr Color Them = ~Us;
    constexpr int Down = Us == WHITE ? -8 : 8;

    const Bitboard b = LeaperAttacks[W_KING][king_square(board, Them)];
    ctx.attacked_by[Them][KING] = b;
    ctx.attacked_by[Us][PAWN] = ctx.pawn_entry->pawn_attacks[Us];

    if (board.piece_count[Us][QUEEN] && board.state->non_pawn_material[Us] >= KING_ATTACK_MATERIAL) {
        ctx.king_ring[Them] = b | shift_bits<Down>(b);
        ctx.king_attacker_count[Us] = popcount(b & ctx.attacked_by[Us][PAWN]) / 2;
    } else {
        ctx.king_ring[Them] = 0;
        ctx.king_attacker_count[Us] = 0;
    }
    ctx.king_attacker_weight[Us] = 0;
    ctx.king_adjacent_attack_count[Us] = 0;
}

template <Color Us, bool Traced>
ScorePair evaluate_knights(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    return score_pieces<Us, KNIGHT, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        ScorePair score = outpost_if_safe<Us, KNIGHT>(board, ctx, s);
        if (behind_pawn<Us>(board, s)) score += MINOR_BEHIND_PAWN;
        return score;
    });
}

template <Color Us, bool Traced>
ScorePair evaluate_bishops(const Board& board, EvalContext& ctx, ScorePair& mobility, Bitboard mobility_area) {
    constexpr Color Them = ~Us;
    const Square their_king = king_square(board, Them);
    return score_pieces<Us, BISHOP, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        // A bishop on a diagonal of the enemy king with at most one piece
        // between them pins (or checks); one an enemy pawn attacks gets the
        // penalty instead.
        ScorePair score;
        if (ctx.attacked_by[Them][PAWN] & SquareBit[s])
            score -= ThreatenedByPawn[BISHOP];
        else if ((EmptyBoardAttacks[BISHOP][their_king] & SquareBit[s]) &&
                 !more_than_one(SquaresBetween[s][their_king] & all_pieces(board)))
            score += BISHOP_PIN;

        score -= BISHOP_PAWNS * pawns_on_same_colour(*ctx.pawn_entry, Us, s);
        score += outpost_if_safe<Us, BISHOP>(board, ctx, s);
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
    return score_pieces<Us, ROOK, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int mob) {
        ScorePair score = major_on_high_rank<Us>(board, s, ROOK_ON_7TH, ROOK_ON_PAWN);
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
    return score_pieces<Us, QUEEN, Traced>(board, ctx, mobility, mobility_area, [&](Square s, int) {
        return major_on_high_rank<Us>(board, s, QUEEN_ON_7TH, QUEEN_ON_PAWN);
    });
}

template void init_eval_context<WHITE>(const Board&, EvalContext&);
template void init_eval_context<BLACK>(const Board&, EvalContext&);

#define QUARNEL_PIECE_TERMS(Us, Traced)                                                                \
    template ScorePair evaluate_knights<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard); \
    template ScorePair evaluate_bishops<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard); \
    template ScorePair evaluate_rooks<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard);   \
    template ScorePair evaluate_queens<Us, Traced>(const Board&, EvalContext&, ScorePair&, Bitboard);
QUARNEL_PIECE_TERMS(WHITE, false)
QUARNEL_PIECE_TERMS(WHITE, true)
QUARNEL_PIECE_TERMS(BLACK, false)
QUARNEL_PIECE_TERMS(BLACK, true)
#undef QUARNEL_PIECE_TERMS
