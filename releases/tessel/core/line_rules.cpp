// Tessel's pins, gives-check and legality. Whether three squares lie on one
// line is one LineThrough lookup: k is on the line of a move from f to t when
// LineThrough[f][t] holds it. A discovered-check candidate that is not a pawn
// or king always uncovers its check (moving along the line through the enemy
// king it would be checking directly), so only pawns and kings are looked up.
#include "core/check_rules.h"
#include "core/r4/attacks.h"
#include "releases/tessel/core/tessel_board.h"

namespace {

struct TesselLines {
    static bool aligned(Square a, Square b, Square c) { return LineThrough[a][b] & SquareBit[c]; }
    static bool uncovers_check(PieceType mover, Square from, Square to, Square king) {
        return (mover != PAWN && mover != KING) || !aligned(from, to, king);
    }
};

}  // namespace

Bitboard slider_blockers(const Board& board, Square king, Color slider_color, Color result_color) {
    return lone_blockers(board, king, slider_color, result_color);
}

// Release 4's form, which its shared code (the disambiguation of standard
// notation) calls: the pieces of the side to move.
Bitboard slider_blockers(const Board& board, Square king, Color slider_color) {
    return slider_blockers(board, king, slider_color, board.side_to_move);
}

bool move_gives_check(const Board& board, Move m, const CheckData& ci) {
    return gives_check_by<TesselLines>(board, m, ci);
}

bool move_is_legal(const Board& board, Move m, Bitboard pinned) { return is_legal_by<TesselLines>(board, m, pinned); }
