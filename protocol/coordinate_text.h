// Squares and moves in coordinate notation, and moves read back from it.
// Every release writes and reads moves alike; each reads them against its
// own move generator.
#pragma once

#include <cctype>
#include <string>

#include "core/types.h"

struct Board;

std::string square_text(Square square);

// Coordinate notation: "e2e4", "e7e8q"; castling as "e1g1" in standard
// chess and as king-takes-rook "e1h1" in Chess960; "(none)" and "0000".
std::string move_text(Move move, bool chess960);

// The legal move of the board that the text names, or MOVE_NONE. A
// five-character text has its last character lower-cased first. Each
// release defines it over its own legal-move list (find_move_text).
Move parse_move_text(const Board& board, const std::string& text);

// The first move of a legal-move list (anything with begin() and end()
// over entries with a `move` field) whose coordinate text equals `text`,
// or MOVE_NONE. The comparison is exact, except that a promotion letter may
// come in upper case.
template <typename LegalMoves>
Move find_move_text(const LegalMoves& legal, std::string text, bool chess960) {
    if (text.size() == 5) text[4] = char(std::tolower(static_cast<unsigned char>(text[4])));
    for (const auto& entry : legal)
        if (move_text(entry.move, chess960) == text) return entry.move;
    return MOVE_NONE;
}
