// The endgame functions of release 4 that compute differently from release
// 6: the sure-win score of 15000 in KPK, KBNK and the lone king, the knight
// table of KRKN, the lone king's narrower sure-win rule, the bishop, queen
// and pawn scalings, and the release's own draws and KBBKN.
#include "eval/r4/endgame.h"

#include <cstdlib>

#include "core/bitboard.h"
#include "core/r4/scales.h"
#include "eval/endgame_common.h"

using namespace endgame_detail;

// By the distance between the weak king and its knight.
const int KnightDistanceBonus[8] = {0, 10, 14, 20, 30, 42, 58, 80};

// ---------------------------------------------------------------------------
// Value functions
// ---------------------------------------------------------------------------

Value EndgameKpk::evaluate(const Board& board) const { return kpk_value(board, strong_side_, KNOWN_WIN_VALUE); }

Value EndgameKbnk::evaluate(const Board& board) const {
    return kbnk_value(board, strong_side_, KNOWN_WIN_VALUE, 7);
}

Value EndgameKrkn::evaluate(const Board& board) const {
    return krkn_value(board, strong_side_, KnightDistanceBonus);
}

Value EndgameKbbkn::evaluate(const Board& board) const {
    const Square wk = king_square(board, strong_side_);
    const Square bk = king_square(board, weak_side_);
    const Square n = first_piece(board, weak_side_, KNIGHT);
    // Keep the kings together, the weak king away from its knight and the
    // knight short of squares (a cornered knight has two).
    const Value r = BISHOP_VALUE_EG + KingProximityBonus[distance(wk, bk)] + 32 * distance(bk, n) +
                    8 * (8 - popcount(LeaperAttacks[W_KNIGHT][n]));
    return from_side_to_move(board, strong_side_, r);
}

Value EndgameKk::evaluate(const Board&) const { return DRAW_VALUE; }
Value EndgameKbk::evaluate(const Board&) const { return DRAW_VALUE; }
Value EndgameKnk::evaluate(const Board&) const { return DRAW_VALUE; }
Value EndgameMinorDraw::evaluate(const Board&) const { return DRAW_VALUE; }

Value lone_king_value(const Board& board, Color strong) {
    Value r = lone_king_sum(board, strong);
    // A bishop and a knight mate too, but only with a technique the search
    // does not find by itself; the KBNK function covers that ending.
    const bool winning_material =
        board.piece_count[strong][QUEEN] > 0 || board.piece_count[strong][ROOK] > 0 ||
        (board.piece_count[strong][BISHOP] >= 2 &&
         !same_colour(board.piece_list[strong][BISHOP][0], board.piece_list[strong][BISHOP][1]));
    if (winning_material) r += KNOWN_WIN_VALUE;

    return from_side_to_move(board, strong, r);
}

// ---------------------------------------------------------------------------
// Scaling functions
// ---------------------------------------------------------------------------

namespace {

// The relative rank of the strong side's most advanced pawn below its
// promotion rank (0 when it has none there).
int front_pawn_rank(Bitboard pawns, Color strong) {
    for (int rr = 6; rr >= 1; --rr)
        if (pawns & RankSet[relative_rank(strong, rr)]) return rr;
    return 0;
}

}  // namespace

ScaleFactor ScalingBishopRookPawns::scale(const Board& board) const {
    const Color strong = strong_side_;
    const Bitboard strong_pawns = pieces_of(board, strong, PAWN);
    const int pf = file_of(first_piece(board, strong, PAWN));
    const Square b = first_piece(board, strong, BISHOP);
    const Square wk = king_square(board, strong);
    const Square bk = king_square(board, weak_side_);

    // Rook pawns only, promoting on a square the bishop does not control,
    // with the weak king in the corner or in front of the pawns.
    if ((pf == 0 || pf == 7) && !(strong_pawns & ~FileSet[pf])) {
        const Square q = relative_square(strong, make_square(pf, 7));
        if (!same_colour(b, q) && std::abs(file_of(bk) - pf) <= 1) {
            if (distance(bk, q) <= 1 || relative_rank(strong, bk) >= front_pawn_rank(strong_pawns, strong))
                return SCALE_DRAW;
        }
    }

    // Knight-file pawns against a weak pawn on its second rank that the
    // bishop cannot attack, the weak king at least as near to it.
    if ((pf == 1 || pf == 6) && !(pieces_of(board, PAWN) & ~FileSet[pf]) &&
        board.state->non_pawn_material[weak_side_] == 0 && board.piece_count[weak_side_][PAWN] >= 1) {
        const Bitboard weak_pawns = pieces_of(board, weak_side_, PAWN);
        const Square wp = weak_side_ == WHITE ? lowest_bit(weak_pawns) : highest_bit(weak_pawns);
        if (relative_rank(strong, wp) == 6 && !same_colour(b, wp) && distance(wp, bk) <= distance(wp, wk))
            return SCALE_DRAW;
    }
    return SCALE_NONE;
}

ScaleFactor ScalingQueenVsRookPawns::scale(const Board& board) const {
    const Color weak = weak_side_;
    const Square k = king_square(board, weak);
    const Square rook = first_piece(board, weak, ROOK);
    const Bitboard pawns = pieces_of(board, weak, PAWN);
    // A fortress: the rook on its third rank guarded by a pawn, the king
    // behind it next to a pawn. Different pawns may meet the conditions.
    if (relative_rank(weak, k) <= 1 && relative_rank(weak, king_square(board, strong_side_)) >= 3 &&
        relative_rank(weak, rook) == 2 && (pawns & RankSet[relative_rank(weak, 1)]) &&
        (pawns & LeaperAttacks[W_KING][k]) && (pawns & LeaperAttacks[make_piece(strong_side_, PAWN)][rook]))
        return SCALE_DRAW;
    return SCALE_NONE;
}

ScaleFactor ScalingPawnsVsKing::scale(const Board& board) const {
    const Color strong = strong_side_;
    const Bitboard pawns = pieces_of(board, strong, PAWN);
    const Square k = king_square(board, weak_side_);

    int file;
    if (!(pawns & ~FileSet[0]))
        file = 0;
    else if (!(pawns & ~FileSet[7]))
        file = 7;
    else
        return SCALE_NONE;

    // Rook pawns only: the weak king in the corner, or on their file in
    // front of all of them, holds the draw.
    const Square corner = relative_square(strong, make_square(file, 7));
    if (distance(k, corner) <= 1) return SCALE_DRAW;
    if (file_of(k) != file) return SCALE_NONE;
    return (pawns & AheadOfRank[strong][rank_of(k)]) ? SCALE_NONE : SCALE_DRAW;
}
