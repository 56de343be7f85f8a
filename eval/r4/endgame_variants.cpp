// The endgame functions of release 4 that release Tessel computes
// otherwise: KBNK mirrored by file for a light bishop, KRKN with this
// release's knight table, its material-based KBBKN, and the generic
// bishop, queen and pawn scalings.
#include "eval/r4/endgame.h"

#include "core/bitboard.h"
#include "core/r4/scales.h"
#include "eval/endgame_common.h"

using namespace endgame_detail;

// By the distance between the weak king and its knight.
const int KnightDistanceBonus[8] = {0, 10, 14, 20, 30, 42, 58, 80};

// ---------------------------------------------------------------------------
// Value functions
// ---------------------------------------------------------------------------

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
    const Square bk = king_square(board, weak_side_);

    // Rook pawns only, promoting on a square the bishop does not control,
    // with the weak king in the corner or in front of the pawns.
    const Square q = wrong_bishop_corner(board, strong);
    if (q != SQ_NONE && file_distance(bk, q) <= 1 &&
        (distance(bk, q) <= 1 || relative_rank(strong, bk) >= front_pawn_rank(pieces_of(board, strong, PAWN), strong)))
        return SCALE_DRAW;

    // Knight-file pawns against a weak pawn on its second rank that the
    // bishop cannot attack, the weak king at least as near to it.
    const Square wp = knight_file_weak_pawn(board, strong);
    if (wp != SQ_NONE && relative_rank(strong, wp) == 6 && !same_colour(first_piece(board, strong, BISHOP), wp) &&
        distance(wp, bk) <= distance(wp, king_square(board, strong)))
        return SCALE_DRAW;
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
