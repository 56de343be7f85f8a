// The endgame value and scaling functions that compute alike in every
// release, the shared tables and the helpers of eval/endgame_common.h.
//
// Value functions compute a result from the strong side's point of view
// and return it negated when the weak side is to move. Scaling functions
// return the factor (in 64ths) for the strong side's end-game score, or
// SCALE_NONE when their rule does not apply.
#include "eval/endgame_common.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "core/bitboard.h"
#include "core/movegen.h"
#include "core/slider_lookup.h"
#include "eval/endgame.h"
#include "eval/kpk_bitbase.h"

using namespace endgame_detail;

// Indexes 0 and 1 hold zero because two kings cannot stand on the same or adjacent squares.
// Distance 2, the closest legal one, earns the full 100 and the bonus falls to 10 at distance 7,
// which draws the strong king towards the weak one.
const int KingProximityBonus[8] = {0, 0, 100, 80, 60, 40, 20, 10};

// The table is unchanged by mirroring files or flipping ranks, so callers index it with the raw
// king square whichever colour is strong. An edit must keep both symmetries, or White and Black
// would score the same ending differently.
const int EdgePushBonus[64] = {
    100, 90, 80, 70, 70, 80, 90, 100,
     90, 70, 60, 50, 50, 60, 70,  90,
     80, 60, 40, 30, 30, 40, 60,  80,
     70, 50, 30, 20, 20, 30, 50,  70,
     70, 50, 30, 20, 20, 30, 50,  70,
     80, 60, 40, 30, 30, 40, 60,  80,
     90, 70, 60, 50, 50, 60, 70,  90,
    100, 90, 80, 70, 70, 80, 90, 100,
};

// Index 0 is a1 and 63 is h8, both 200, while h1 and a8 hold 130. Entry s equals entry s ^ 63, and
// kbnk_value depends on that half-turn symmetry when it accepts either mirror.
const int CornerPushBonus[64] = {
    200, 190, 180, 170, 160, 150, 140, 130,
    190, 180, 170, 160, 150, 140, 130, 140,
    180, 170, 155, 140, 140, 125, 140, 150,
    170, 160, 140, 120, 110, 140, 150, 160,
    160, 150, 140, 110, 120, 140, 160, 170,
    150, 140, 125, 140, 140, 155, 170, 180,
    140, 130, 140, 150, 160, 170, 180, 190,
    130, 140, 150, 160, 170, 180, 190, 200,
};

// The strong side must own a pawn, since the mask is read from its first one. The mask is rebuilt
// on each call.
Square normalize_square(const Board& board, Color strong, Square s) {
    return normalized(normalization_mask(board, strong), s);
}

// ---------------------------------------------------------------------------
// Shared parts of the release-specific functions
// ---------------------------------------------------------------------------

namespace endgame_detail {

// All three squares go through one mask, so their relations survive. With Black strong and a pawn
// on f3 (21), the mask is 7 ^ 56 = 63 and the pawn becomes c6 (42), a sixth-rank pawn moving up
// the board.
KpkSquares kpk_squares(const Board& board, Color strong) {
    assert(on_pawn_ranks(first_piece(board, strong, PAWN)));
    const int mask = normalization_mask(board, strong);
    return {normalized(mask, king_square(board, strong)), normalized(mask, king_square(board, ~strong)),
            normalized(mask, first_piece(board, strong, PAWN))};
}

// The squares must come from kpk_squares for the same strong side. Colours are gone after
// normalising, so the turn is passed relatively: 0 when the strong side is to move, 1 when the
// weak side is.
bool kpk_won(const Board& board, Color strong, const KpkSquares& s) {
    return kpk_lookup(s.strong_king, s.pawn, s.weak_king, 1 - tempo_of(board, strong));
}

Value kpk_value(const Board& board, Color strong, Value known_win) {
    const KpkSquares s = kpk_squares(board, strong);
    if (!kpk_won(board, strong, s)) return DRAW_VALUE;
    // The rank is taken from the normalised pawn, so it counts from the strong side's own edge for
    // Black too. It adds 1 to 6, making a further advanced pawn preferable among won positions.
    return from_side_to_move(board, strong, known_win + PAWN_VALUE_EG + rank_of(s.pawn));
}

Value kbnk_value(const Board& board, Color strong, Value known_win, int light_mirror) {
    // Here and in the functions below, wk is the strong king and bk the weak king, whatever their
    // real colours.
    Square wk = king_square(board, strong);
    Square bk = king_square(board, ~strong);
    // Mate is forced in the corners of the bishop's colour: with a light
    // bishop, mirror the kings so the table's dark corners stand for a8/h1.
    if (!is_dark_square(first_piece(board, strong, BISHOP))) {
        // Both kings must be mirrored by the same value, which leaves their distance unchanged. A
        // weak king on a8 (56) goes to a1 with mirror 56 or to h8 with mirror 7, and scores 200
        // either way instead of 130.
        wk = Square(wk ^ light_mirror);
        bk = Square(bk ^ light_mirror);
    }
    const Value r = known_win + KingProximityBonus[distance(wk, bk)] + CornerPushBonus[bk];
    return from_side_to_move(board, strong, r);
}

// No sure-win score or material is added, so the result stays a modest plus for the rook. The
// reference to exactly eight entries makes a table of another length fail to compile, and a
// king-step distance between two squares never exceeds 7.
Value krkn_value(const Board& board, Color strong, const int (&knight_distance_bonus)[8]) {
    const Square bk = king_square(board, ~strong);
    const Square n = first_piece(board, ~strong, KNIGHT);
    return from_side_to_move(board, strong, EdgePushBonus[bk] + knight_distance_bonus[distance(bk, n)]);
}

Square wrong_bishop_corner(const Board& board, Color strong) {
    const int pf = file_of(first_piece(board, strong, PAWN));
    // The file comes from the first pawn, and the mask then rejects any strong pawn standing
    // elsewhere: pawns on a4 and a6 pass, a4 and b5 do not.
    if ((pf != 0 && pf != 7) || (pieces_of(board, strong, PAWN) & ~FileSet[pf])) return SQ_NONE;
    // The corner is relative to the strong side, so a black a-pawn gives a1 and a white one a8.
    const Square q = relative_square(strong, make_square(pf, 7));
    return same_colour(first_piece(board, strong, BISHOP), q) ? SQ_NONE : q;
}

Square knight_file_weak_pawn(const Board& board, Color strong) {
    const Color weak = ~strong;
    const int pf = file_of(first_piece(board, strong, PAWN));
    // The file test covers the pawns of both colours. The count test must come before the bit scan
    // below, which needs at least one weak pawn.
    if ((pf != 1 && pf != 6) || (pieces_of(board, PAWN) & ~FileSet[pf]) || board.state->non_pawn_material[weak] != 0 ||
        board.piece_count[weak][PAWN] < 1)
        return SQ_NONE;
    const Bitboard weak_pawns = pieces_of(board, weak, PAWN);
    // With the pawns on one file, bit order is rank order. White's least advanced pawn is the
    // lowest bit and Black's the highest: black pawns on b7 (49) and b5 (33) give b7.
    return weak == WHITE ? lowest_bit(weak_pawns) : highest_bit(weak_pawns);
}

bool weak_king_stalemated(const Board& board, Color weak) {
    // The list is built for the position's side to move, so this test must come first. It also
    // spares the cost of move generation when the strong side is to move.
    if (board.side_to_move != weak) return false;
    LegalMoveArray moves(board);
    return moves.size() == 0;
}

// The sum is from the strong side's point of view and does not depend on the turn. The caller adds
// its sure-win score first and converts to the side to move last.
Value lone_king_sum(const Board& board, Color strong) {
    const Square wk = king_square(board, strong);
    const Square bk = king_square(board, ~strong);
    return board.state->non_pawn_material[strong] + board.piece_count[strong][PAWN] * PAWN_VALUE_EG +
           EdgePushBonus[bk] + KingProximityBonus[distance(wk, bk)];
}

}  // namespace endgame_detail

// ---------------------------------------------------------------------------
// Value functions
// ---------------------------------------------------------------------------

Value EndgameKnnk::evaluate(const Board&) const { return DRAW_VALUE; }

Value EndgameKrkp::evaluate(const Board& board) const {
    const Color strong = strong_side_;
    assert(on_pawn_ranks(first_piece(board, weak_side_, PAWN)));
    // Turning the board so that the strong side plays upwards makes the weak pawn run down towards
    // rank index 0. The comparisons below rely on this direction, and q is the pawn's promotion
    // square.
    const Square wk = relative_square(strong, king_square(board, strong));
    const Square bk = relative_square(strong, king_square(board, weak_side_));
    const Square rs = relative_square(strong, first_piece(board, strong, ROOK));
    const Square p = relative_square(strong, first_piece(board, weak_side_, PAWN));
    const Square q = make_square(file_of(p), 0);
    const int tempo = tempo_of(board, strong);

    // The cases run from clearly won to unclear and the first match decides. The first two keep
    // nearly the full rook value: the strong king is in front of the pawn, or the weak king is too
    // far from both pawn and rook. That distance from the pawn must be 3 with the strong side to
    // move and 4 otherwise.
    Value r;
    // On one file a smaller square means a lower rank, so this finds the strong king between the
    // pawn and its promotion square. In the final case p - 8 is the square in front of the pawn,
    // on the board because pawns never stand on rank index 0. With the strong king 3 steps from
    // it, the weak king 1 and the pawn 3 from promotion, the score is 200 - 8 * (3 - 1 - 3) = 208.
    if (wk < p && file_of(wk) == file_of(p))
        r = ROOK_VALUE_EG - distance(wk, p);
    else if (distance(bk, p) >= 3 + (1 - tempo) && distance(bk, rs) >= 3)
        r = ROOK_VALUE_EG - distance(wk, p);
    else if (rank_of(bk) <= 2 && distance(bk, p) == 1 && rank_of(wk) >= 3 && distance(wk, p) > 2 + tempo)
        r = 80 - 8 * distance(wk, p);
    else
        r = 200 - 8 * (distance(wk, p - 8) - distance(bk, p - 8) - distance(p, q));

    return from_side_to_move(board, strong, r);
}

Value EndgameKrkb::evaluate(const Board& board) const {
    // The weak king's square is the whole score, 20 in the centre up to 100 in a corner, so the
    // ending counts as a small edge and not as a rook-for-bishop lead.
    return from_side_to_move(board, strong_side_, EdgePushBonus[king_square(board, weak_side_)]);
}

Value EndgameKqkp::evaluate(const Board& board) const {
    const Square wk = king_square(board, strong_side_);
    const Square bk = king_square(board, weak_side_);
    const Square p = first_piece(board, weak_side_, PAWN);

    Value r = KingProximityBonus[distance(wk, bk)];
    // A rook or bishop pawn on its seventh rank next to its king holds the draw.
    const int f = file_of(p);
    const bool drawing = relative_rank(weak_side_, p) == 6 && distance(bk, p) == 1 &&
                         (f == 0 || f == 2 || f == 5 || f == 7);
    // In the drawn case r keeps just the king-proximity term, at most 100, so approaching is still
    // rewarded.
    if (!drawing) r += QUEEN_VALUE_EG - PAWN_VALUE_EG;

    return from_side_to_move(board, strong_side_, r);
}

Value EndgameKqkr::evaluate(const Board& board) const {
    const Square wk = king_square(board, strong_side_);
    const Square bk = king_square(board, weak_side_);
    const Value r = QUEEN_VALUE_EG - ROOK_VALUE_EG + EdgePushBonus[bk] + KingProximityBonus[distance(wk, bk)];
    return from_side_to_move(board, strong_side_, r);
}

// ---------------------------------------------------------------------------
// Scaling functions
// ---------------------------------------------------------------------------

ScaleFactor ScalingKnpk::scale(const Board& board) const {
    const int mask = normalization_mask(board, strong_side_);
    const Square p = normalized(mask, first_piece(board, strong_side_, PAWN));
    const Square bk = normalized(mask, king_square(board, weak_side_));
    // Normalising folds four cases into one: a black pawn on h2 (15) with mask 63 also becomes a7
    // (48). The weak king in or next to the corner cannot be driven out by the knight.
    if (p == SQ_A7 && distance(SQ_A8, bk) <= 1) return SCALE_DRAW;
    return SCALE_NONE;
}

ScaleFactor ScalingKnpkb::scale(const Board& board) const {
    const Square p = first_piece(board, strong_side_, PAWN);
    const Square b = first_piece(board, weak_side_, BISHOP);
    const Square bk = king_square(board, weak_side_);
    // Attacking one square on the pawn's path is enough, with the bishop's rays stopped by pieces
    // in between. The factor is the king's distance to the pawn, 1 to 7, so the score almost
    // vanishes but grows a little as the king strays.
    if (FileAhead[strong_side_][p] & bishop_attacks(b, all_pieces(board)))
        return ScaleFactor(distance(bk, p));
    return SCALE_NONE;
}

ScaleFactor ScalingKrpkr::scale(const Board& board) const {
    const Color strong = strong_side_;
    assert(on_pawn_ranks(first_piece(board, strong, PAWN)));
    // From here the strong pawn moves up on files a-d. The rules are tried in order and the first
    // match returns, so the draws take precedence over the reduced factors further down.
    const int mask = normalization_mask(board, strong);
    const Square wk = normalized(mask, king_square(board, strong));
    const Square bk = normalized(mask, king_square(board, weak_side_));
    const Square wr = normalized(mask, first_piece(board, strong, ROOK));
    const Square p = normalized(mask, first_piece(board, strong, PAWN));
    const Square br = normalized(mask, first_piece(board, weak_side_, ROOK));

    const int f = file_of(p);
    const int r = rank_of(p);
    const Square q = make_square(f, 7);
    const int tempo = tempo_of(board, strong);
    const Square front = p + 8;

    // Defence from the front, the rook on the third rank (counted from the defender).
    if (r <= 4 && distance(bk, q) <= 1 && wk <= SQ_H5 &&
        (rank_of(br) == 5 || (r <= 2 && rank_of(wr) != 5)))
        return SCALE_DRAW;

    // Pawn on the sixth: the rook checks from behind or from far away.
    if (r == 5 && distance(bk, q) <= 1 && rank_of(wk) + tempo <= 5 &&
        (rank_of(br) == 0 || (!tempo && std::abs(file_of(br) - f) >= 3)))
        return SCALE_DRAW;

    // The weak king sits on the promotion square while its rook stands on the first rank behind
    // the pawn. If the strong side is to move, its king must also be at least 2 steps from the
    // pawn.
    if (r >= 5 && bk == q && rank_of(br) == 0 && (!tempo || distance(wk, p) >= 2)) return SCALE_DRAW;

    // Rook pawn on the seventh with the rook in front of it.
    if (p == SQ_A7 && wr == SQ_A8 && (bk == SQ_H7 || bk == SQ_G7) && file_of(br) == 0 &&
        (rank_of(br) <= 2 || file_of(wk) >= 3 || rank_of(wk) <= 4))
        return SCALE_DRAW;

    // The defending king blocks the pawn and the attacking king is far away.
    if (r <= 4 && bk == front && distance(wk, p) - tempo >= 2 && distance(wk, br) - tempo >= 2)
        return SCALE_DRAW;

    // The pawn is on the seventh with its rook behind it. If the strong king is 1 step from
    // promotion, the weak king must be at least 3 away with the strong side to move, or 4 with the
    // weak side to move. The second distance test makes sure the weak king cannot reach the rook
    // first. Each step of the strong king costs 2.
    if (r == 6 && f != 0 && file_of(wr) == f && wr != q && distance(wk, q) < distance(bk, q) - 2 + tempo &&
        distance(wk, q) < distance(bk, wr) + tempo)
        return ScaleFactor(SCALE_MAX - 2 * distance(wk, q));

    // Rook behind the pawn with the attacking king ahead of the defender.
    if (f != 0 && file_of(wr) == f && wr < p && distance(wk, q) < distance(bk, q) - 2 + tempo &&
        distance(wk, front) < distance(bk, front) - 2 + tempo &&
        (distance(bk, wr) + tempo >= 3 ||
         (distance(wk, q) < distance(bk, wr) + tempo && distance(wk, front) < distance(bk, wr) + tempo)))
        return ScaleFactor(SCALE_MAX - 8 * distance(p, q) - 2 * distance(wk, q));

    // The defending king in front of a pawn that has not yet crossed the middle.
    if (r <= 3 && bk > p) {
        if (file_of(bk) == f) return ScaleFactor(10);
        // The strong king is 3 to 7 steps from the weak one here, so the factor runs from 18 down
        // to 10.
        if (std::abs(file_of(bk) - f) == 1 && distance(wk, bk) > 2)
            return ScaleFactor(24 - 2 * distance(wk, bk));
    }
    return SCALE_NONE;
}

namespace {

// The weak king stands on the pawn's file in front of it, where the
// strong bishop cannot drive it away (or far enough back to hold anyway).
bool king_blocks_bishop_pawn(Color strong, Square p, Square sb, Square k) {
    // For a white pawn on e4 and a light bishop, a king on e7 blocks because the square is dark,
    // and one on e6 because it is no higher than the sixth rank. A king on e8, light and too far
    // up, does not.
    return file_of(k) == file_of(p) && relative_rank(strong, p) < relative_rank(strong, k) &&
           (!same_colour(k, sb) || relative_rank(strong, k) <= 5);
}

}  // namespace

ScaleFactor ScalingKbpkb::scale(const Board& board) const {
    const Color strong = strong_side_;
    const Square p = first_piece(board, strong, PAWN);
    const Square sb = first_piece(board, strong, BISHOP);
    const Square wb = first_piece(board, weak_side_, BISHOP);
    const Square k = king_square(board, weak_side_);

    if (king_blocks_bishop_pawn(strong, p, sb, k)) return SCALE_DRAW;

    // With bishops on opposite colours the king needs no square of a particular colour: a king on
    // e8 facing a pawn on e6 and a light bishop failed the test above but draws here.
    if (!same_colour(sb, wb)) {
        if (relative_rank(strong, p) <= 4) return SCALE_DRAW;
        const Bitboard path = FileAhead[strong][p];
        if (path & SquareBit[k]) return SCALE_DRAW;
        // The weak bishop may hit any square ahead of the pawn, but must be at least 3 king steps
        // from it; a closer bishop leaves the rule undecided.
        if ((bishop_attacks(wb, all_pieces(board)) & path) && distance(wb, p) >= 3) return SCALE_DRAW;
    }
    return SCALE_NONE;
}

ScaleFactor ScalingKbpkn::scale(const Board& board) const {
    const Square p = first_piece(board, strong_side_, PAWN);
    const Square sb = first_piece(board, strong_side_, BISHOP);
    const Square k = king_square(board, weak_side_);
    // The knight's square plays no part; the king's blockade alone decides.
    return king_blocks_bishop_pawn(strong_side_, p, sb, k) ? SCALE_DRAW : SCALE_NONE;
}

ScaleFactor ScalingKbppkb::scale(const Board& board) const {
    const Color strong = strong_side_;
    const Square sb = first_piece(board, strong, BISHOP);
    const Square wb = first_piece(board, weak_side_, BISHOP);
    if (same_colour(sb, wb)) return SCALE_NONE;

    const Square k = king_square(board, weak_side_);
    const Square p1 = board.piece_list[strong][PAWN][0];
    const Square p2 = board.piece_list[strong][PAWN][1];
    assert(on_pawn_ranks(p1) && on_pawn_ranks(p2));
    const int push = push_of(strong);

    Square block1, block2;
    // block1 is the square in front of the more advanced pawn, and block2 the square on the other
    // pawn's file level with that pawn. White pawns on e5 and d4 give e6 and d5. On equal ranks p2
    // is treated as the front pawn.
    if (relative_rank(strong, p2) < relative_rank(strong, p1)) {
        block1 = p1 + push;
        block2 = make_square(file_of(p2), rank_of(p1));
    } else {
        block1 = p2 + push;
        block2 = make_square(file_of(p1), rank_of(p2));
    }

    const Bitboard weak_bishops = pieces_of(board, weak_side_, BISHOP);
    const Bitboard occupied = all_pieces(board);
    switch (file_distance(p1, p2)) {
    case 0:
        // With doubled pawns one blockade stops both, so the king may stand on block1 or anywhere
        // beyond it on the file, on a colour the strong bishop cannot attack.
        if (file_of(k) == file_of(block1) && relative_rank(strong, k) >= relative_rank(strong, block1) &&
            !same_colour(k, sb))
            return SCALE_DRAW;
        return SCALE_NONE;
    case 1:
        // The king holds block1 and the bishop must occupy or attack block2. The attack is looked
        // up backwards, from block2 to the weak bishop, which gives the same answer. Pawns two or
        // more ranks apart need no help from the bishop.
        if (k == block1 && !same_colour(k, sb) &&
            (wb == block2 || (bishop_attacks(block2, occupied) & weak_bishops) ||
             std::abs(rank_of(p1) - rank_of(p2)) >= 2))
            return SCALE_DRAW;
        // The roles are swapped here, and a rank gap between the pawns does not excuse the bishop.
        if (k == block2 && !same_colour(k, sb) &&
            (wb == block1 || (bishop_attacks(block1, occupied) & weak_bishops)))
            return SCALE_DRAW;
        return SCALE_NONE;
    default:
        return SCALE_NONE;
    }
}

ScaleFactor ScalingKrppkrp::scale(const Board& board) const {
    const Color strong = strong_side_;
    const Square p1 = board.piece_list[strong][PAWN][0];
    const Square p2 = board.piece_list[strong][PAWN][1];
    const Square k = king_square(board, weak_side_);
    const Bitboard weak_pawns = pieces_of(board, weak_side_, PAWN);

    // Each strong pawn needs a weak pawn in its zone; if either has none, the rule is dropped.
    if (!(PasserZone[strong][p1] & weak_pawns) || !(PasserZone[strong][p2] & weak_pawns)) return SCALE_NONE;

    const int r = std::max(relative_rank(strong, p1), relative_rank(strong, p2));
    // The king must be within one file of both pawns and ahead of the further advanced one. White
    // pawns on f4 and g3 against a king on g7 give r = 3 and a factor of 15.
    if (file_distance(k, p1) <= 1 && file_distance(k, p2) <= 1 && relative_rank(strong, k) > r) {
        switch (r) {
        case 1:
        case 2: return ScaleFactor(10);
        case 3: return ScaleFactor(15);
        case 4: return ScaleFactor(20);
        case 5: return ScaleFactor(40);
        // Pawns never stand on rank index 0, so this is reached with a pawn on the seventh, where
        // a blockade is not relied on.
        default: return SCALE_NONE;
        }
    }
    return SCALE_NONE;
}

ScaleFactor ScalingPawnVsPawn::scale(const Board& board) const {
    const KpkSquares s = kpk_squares(board, strong_side_);
    // Far advanced pawns off the rook file are left alone, because ignoring the weak pawn is too
    // rough there. File 0 stands for the h-file as well, since the pawn is normalised.
    if (rank_of(s.pawn) >= 4 && file_of(s.pawn) != 0) return SCALE_NONE;
    // A pawn that cannot win against the bare king is taken as a draw. A bitbase win is no proof
    // here, as the weak pawn was left out, so it yields no factor.
    return kpk_won(board, strong_side_, s) ? SCALE_NONE : SCALE_DRAW;
}
