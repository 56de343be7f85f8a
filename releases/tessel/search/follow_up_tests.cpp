// The follow-up test of Tessel's null-move step: does a move follow up the
// one before it. A piece that moves on along its own line (a pawn pushed
// twice, a slider sliding on) could have gone there at once, so that is no
// follow-up. The threat-answer test is release 4's (search/r4/threat_tests.cpp).
#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/r4/attacks.h"
#include "search/r4/search.h"

bool move_enables_threat(Board& board, Move first, Move second) {
    const Square f1 = move_from(first), t1 = move_to(first);
    const Square f2 = move_from(second), t2 = move_to(second);

    // The second move goes to the square the first one left.
    if (t2 == f1) return true;
    // The piece that moved first moves again, but not on along its own
    // line: a pawn pushed twice or a slider sliding on was possible before.
    if (f2 == t1 && !(LineThrough[f1][t1] & SquareBit[t2])) return true;
    // The first move opened the second move's path.
    if (SquaresBetween[f2][t2] & SquareBit[f1]) return true;
    // The first-moved piece now defends the second move's target, or gives
    // the side to move's king a threat to answer.
    const Bitboard attacks = piece_attacks(piece_on(board, t1), t1, all_pieces(board) & ~SquareBit[f2]);
    if (attacks & SquareBit[t2]) return true;
    if (attacks & SquareBit[king_square(board, board.side_to_move)]) return true;
    return false;
}
