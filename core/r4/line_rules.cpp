// Release 4 has no LineThrough table: three squares are aligned when one of
// them lies between the other two, and a discovered-check candidate can
// keep the line closed only as a pawn or king (any other piece that could
// move along the line would already be giving check along it).
#include "core/check_rules.h"
#include "core/r4/attacks.h"

namespace {

struct SquaresBetweenTest {
    static bool aligned(Square a, Square b, Square c) {
        return (SquaresBetween[a][b] | SquaresBetween[a][c] | SquaresBetween[b][c]) &
               (SquareBit[a] | SquareBit[b] | SquareBit[c]);
    }
    static bool uncovers_check(PieceType mover, Square from, Square to, Square king) {
        return (mover != PAWN && mover != KING) || !aligned(from, to, king);
    }
};

}  // namespace

Bitboard slider_blockers(const Board& board, Square king, Color slider_color) {
    return lone_blockers(board, king, slider_color, board.side_to_move);
}

bool move_gives_check(const Board& board, Move m, const CheckData& ci) {
    return gives_check_by<SquaresBetweenTest>(board, m, ci);
}

bool move_is_legal(const Board& board, Move m, Bitboard pinned) {
    return is_legal_by<SquaresBetweenTest>(board, m, pinned);
}
