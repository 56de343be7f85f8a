// Release Tessel's answers to the rules in which its piece, king-safety and
// passed-pawn terms differ from release 4's (the questions are in
// eval/r4/term_rules.h, which this header shadows): a pinned piece attacks
// only along the line through its king, knights pay for every enemy pawn
// fewer than five, king danger counts checks heavier, a rook or queen
// behind a passed pawn guards its whole path, and the side with fewer
// pawns gets a quarter more for each passed pawn.
#pragma once

#include "core/bitboard.h"
#include "core/board.h"
#include "core/types.h"
#include "eval/eval_terms_common.h"
#include "eval/r4/eval_context.h"

inline constexpr ScorePair KNIGHT_PAWNS = make_score(8, 4);

namespace term_rules {

// A lower cap on the attackers' weight and heavier checks.
inline constexpr int KING_ATTACK_WEIGHT_CAP = 20;
inline constexpr int QUEEN_CONTACT_CHECK_UNITS = 24;
inline constexpr int ROOK_CONTACT_CHECK_UNITS = 16;
inline constexpr int QUEEN_CHECK_UNITS = 12;
inline constexpr int ROOK_CHECK_UNITS = 8;
inline constexpr int BISHOP_CHECK_UNITS = 2;
inline constexpr int KNIGHT_CHECK_UNITS = 3;

template <Color Us>
inline Bitboard kept_attacks(const Board& board, const EvalContext& ctx, Square s, Bitboard attacks) {
    if (ctx.pinned_pieces[Us] & SquareBit[s]) attacks &= LineThrough[king_square(board, Us)][s];
    return attacks;
}

template <Color Us>
inline ScorePair knight_pawn_penalty(const Board& board) {
    const int their_pawns = board.piece_count[~Us][PAWN];
    return KNIGHT_PAWNS * (their_pawns < 5 ? 5 - their_pawns : 0);
}

template <Color Us>
inline Bitboard defended_passer_path(const Board& board, const EvalContext& ctx, Square s, Bitboard path) {
    return (sliders_behind<Us>(board, s) & pieces_of(board, Us)) ? path : path & ctx.attacked_by[Us][0];
}

template <Color Us>
inline int passer_end_game_bonus(const Board& board, int eg) {
    return board.piece_count[Us][PAWN] < board.piece_count[~Us][PAWN] ? eg + eg / 4 : eg;
}

}  // namespace term_rules
