/*
 * Writes squares and moves as coordinate text from the move's own bits, without looking at a
 * board.
 */
#include "protocol/coordinate_text.h"

std::string square_text(Square square) {
    std::string text;
    text += char('a' + file_of(square));
    text += char('1' + rank_of(square));
    return text;
}

std::string move_text(Move move, bool chess960) {
    if (move == MOVE_NONE) return "(none)";
    if (move == MOVE_NULL) return "0000";
    Square from = move_from(move);
    Square to = move_to(move);
    // Castling is stored with the rook's square as target: e1h1 has to > from and turns into e1g1,
    // e1a1 into e1c1.
    if (move_kind(move) == CASTLING && !chess960)
        to = make_square(to > from ? 6 : 2, rank_of(from));
    std::string text = square_text(from) + square_text(to);
    // Bits 12 and 13 pick the letter: 0 gives n, 3 gives q.
    if (move_kind(move) == PROMOTION) text += "nbrq"[(move >> 12) & 3];
    return text;
}
