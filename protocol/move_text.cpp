#include "protocol/move_text.h"

#include <cctype>

#include "core/board.h"
#include "core/movegen.h"
#include "core/scales.h"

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
    if (move_kind(move) == CASTLING && !chess960)
        to = make_square(to > from ? 6 : 2, rank_of(from));
    std::string text = square_text(from) + square_text(to);
    if (move_kind(move) == PROMOTION) text += "nbrq"[(move >> 12) & 3];
    return text;
}

Move parse_move_text(const Board& board, const std::string& text) {
    std::string wanted = text;
    // A promotion letter may come in upper case.
    if (wanted.size() == 5) wanted[4] = char(std::tolower(static_cast<unsigned char>(wanted[4])));
    LegalMoveArray legal(board);
    for (const ScoredMove& entry : legal)
        if (move_text(entry.move, board.chess960) == wanted) return entry.move;
    return MOVE_NONE;
}

std::string score_text(Value value) {
    if (value > -MATE_BOUND && value < MATE_BOUND) return "cp " + std::to_string(value * 100 / PAWN_VALUE_EG);
    int moves = value > 0 ? (INFINITE_VALUE - value) / 2 : (-MATE_VALUE - value) / 2;
    return "mate " + std::to_string(moves);
}
