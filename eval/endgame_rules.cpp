// The endgame functions of release 6 that hold no value of its scale: KRKN
// with its knight table, the KRPKB rule and the generic bishop, queen and
// pawn scalings. Release Tessel computes them by the same rules in release
// 4's scale, so this file includes no scale header and serves both.
#include <cassert>

#include "core/bitboard.h"
#include "eval/endgame.h"
#include "eval/endgame_common.h"

using namespace endgame_detail;

const int KnightDistanceBonus[8] = {0, 5, 20, 40, 60, 80, 90, 100};

Value EndgameKrkn::evaluate(const Board& board) const {
    return krkn_value(board, strong_side_, KnightDistanceBonus);
}

// ---------------------------------------------------------------------------
// Scaling functions
// ---------------------------------------------------------------------------

ScaleFactor ScalingKrpkb::scale(const Board& board) const {
    if (!(pieces_of(board, PAWN) & (FileSet[0] | FileSet[7]))) return SCALE_NONE;

    const Color strong = strong_side_;
    const Square k = king_square(board, weak_side_);
    const Square wk = king_square(board, strong);
    const Square b = first_piece(board, weak_side_, BISHOP);
    const Square p = first_piece(board, strong, PAWN);
    assert(on_pawn_ranks(p));
    const int rr = relative_rank(strong, p);
    const int push = push_of(strong);

    if (rr == 4 && same_colour(b, p)) {
        const int d = distance(p + 3 * push, k);
        if (d <= 2 && !(d == 0 && int(k) == int(wk) + 2 * push)) return ScaleFactor(24);
        return ScaleFactor(48);
    }
    if (rr == 5 && distance(p + 2 * push, k) <= 1 && (EmptyBoardAttacks[BISHOP][b] & SquareBit[p + push]) &&
        file_distance(b, p) >= 2)
        return ScaleFactor(8);
    return SCALE_NONE;
}

ScaleFactor ScalingBishopRookPawns::scale(const Board& board) const {
    const Color strong = strong_side_;
    const Square bk = king_square(board, weak_side_);

    // Rook pawns only, promoting on a square the bishop does not control.
    const Square q = wrong_bishop_corner(board, strong);
    if (q != SQ_NONE && distance(q, bk) <= 1) return SCALE_DRAW;

    // Knight-file pawns blocked against a weak pawn on its second rank.
    const Square wp = knight_file_weak_pawn(board, strong);
    if (wp != SQ_NONE) {
        const Square b = first_piece(board, strong, BISHOP);
        const Square blocker = wp + push_of(weak_side_);
        if (relative_rank(strong, wp) == 6 && (pieces_of(board, strong, PAWN) & SquareBit[blocker]) &&
            (!same_colour(b, wp) || board.piece_count[strong][PAWN] == 1)) {
            const int ds = distance(wp, king_square(board, strong));
            const int dw = distance(wp, bk);
            if (relative_rank(strong, bk) >= 6 && dw <= 2 && dw <= ds) return SCALE_DRAW;
        }
    }
    return SCALE_NONE;
}

ScaleFactor ScalingQueenVsRookPawns::scale(const Board& board) const {
    const Color weak = weak_side_;
    const Square k = king_square(board, weak);
    const Square rook = first_piece(board, weak, ROOK);
    if (relative_rank(weak, k) <= 1 && relative_rank(weak, king_square(board, strong_side_)) >= 3 &&
        relative_rank(weak, rook) == 2 &&
        (pieces_of(board, weak, PAWN) & LeaperAttacks[W_KING][k] &
         LeaperAttacks[make_piece(strong_side_, PAWN)][rook]))
        return SCALE_DRAW;
    return SCALE_NONE;
}

ScaleFactor ScalingPawnsVsKing::scale(const Board& board) const {
    const Bitboard pawns = pieces_of(board, strong_side_, PAWN);
    const Square k = king_square(board, weak_side_);
    if (!(pawns & ~AheadOfRank[weak_side_][rank_of(k)]) && (!(pawns & ~FileSet[0]) || !(pawns & ~FileSet[7])) &&
        file_distance(k, first_piece(board, strong_side_, PAWN)) <= 1)
        return SCALE_DRAW;
    return SCALE_NONE;
}
