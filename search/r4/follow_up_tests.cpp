// Release 4's own threat tests: does a move follow up the one before it
// (the null-move step), and does a quiet check leave the king too little
// room to be ignored (the quiescence search). The threat-answer test every
// release shares is in search/r4/threat_tests.cpp.
#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "core/r4/attacks.h"
#include "search/r4/search.h"

namespace {

inline Value end_game_value(Piece p) { return PieceValueTable[1][p]; }

}  // namespace

bool move_enables_threat(Board& board, Move first, Move second) {
    const Square f1 = move_from(first), t1 = move_to(first);
    const Square f2 = move_from(second), t2 = move_to(second);

    // The piece that moved first moves again.
    if (f2 == t1) return true;
    // The second move goes to the square the first one left.
    if (t2 == f1) return true;
    // The first move opened the second move's path.
    if (SquaresBetween[f2][t2] & SquareBit[f1]) return true;
    // The first-moved piece now defends the second move's target, or gives
    // the side to move's king a threat to answer.
    const Bitboard attacks = piece_attacks(piece_on(board, t1), t1, all_pieces(board) & ~SquareBit[f2]);
    if (attacks & SquareBit[t2]) return true;
    if (attacks & SquareBit[king_square(board, board.side_to_move)]) return true;
    return false;
}

bool check_is_forcing(Board& board, Move m, Value futility_base, Value beta) {
    const Square from = move_from(m), to = move_to(m);
    const Piece p = piece_on(board, from);
    const Color them = ~board.side_to_move;
    const Square k = king_square(board, them);

    const Bitboard occupied = all_pieces(board) ^ SquareBit[from] ^ SquareBit[k];
    const Bitboard before = piece_attacks(p, from, occupied);
    const Bitboard after = piece_attacks(p, to, occupied);

    // The checked king has at most one flight square left.
    const Bitboard king_steps = LeaperAttacks[make_piece(them, KING)][k];
    const Bitboard flights = king_steps & ~pieces_of(board, them) & ~after & ~SquareBit[to];
    if (!more_than_one(flights)) return true;

    // A queen contact check.
    if (type_of(p) == QUEEN && (king_steps & SquareBit[to])) return true;

    // The check also attacks a piece worth enough to reach beta.
    Bitboard newly_attacked = after & ~before & pieces_of(board, them) & ~SquareBit[k];
    while (newly_attacked) {
        const Square s = pop_lowest_bit(newly_attacked);
        if (futility_base + end_game_value(piece_on(board, s)) >= beta) return true;
    }
    return false;
}
