// The few rules in which the piece, king-safety and passed-pawn terms of
// release 4 and of the releases built on its steps differ, as small inline
// answers the shared steps ask (eval/r4/piece_steps.h,
// eval/r4/king_safety_steps.h, eval/r4/passed_pawns.cpp). A
// release with other rules shadows this header with its own answers under
// the same names; these are release 4's.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/eval_context.h"

namespace term_rules {

// King-danger units (eval/r4/king_safety_steps.h): the cap on the attackers'
// weight term, and the units per contact check (doubled when the attacker
// is to move) and per safe check of each piece.
inline constexpr int KING_ATTACK_WEIGHT_CAP = 25;
inline constexpr int QUEEN_CONTACT_CHECK_UNITS = 6;
inline constexpr int ROOK_CONTACT_CHECK_UNITS = 4;
inline constexpr int QUEEN_CHECK_UNITS = 3;
inline constexpr int ROOK_CHECK_UNITS = 2;
inline constexpr int BISHOP_CHECK_UNITS = 1;
inline constexpr int KNIGHT_CHECK_UNITS = 1;

// The attacks that Us's piece on s keeps of its attack set: all of them,
// pinned or not.
template <Color Us>
inline Bitboard kept_attacks(const Board&, const EvalContext&, Square, Bitboard attacks) {
    return attacks;
}

// What each knight of Us pays for the enemy's pawns: nothing.
template <Color Us>
inline ScorePair knight_pawn_penalty(const Board&) {
    return ScorePair();
}

// The squares of path (the squares ahead of Us's passed pawn on s) that
// count as defended: those Us attacks.
template <Color Us>
inline Bitboard defended_passer_path(const Board&, const EvalContext& ctx, Square, Bitboard path) {
    return path & ctx.attacked_by[Us][0];
}

// The end-game bonus of one of Us's passed pawns after its support and
// rook-file terms: unchanged.
template <Color Us>
inline int passer_end_game_bonus(const Board&, int eg) {
    return eg;
}

}  // namespace term_rules
