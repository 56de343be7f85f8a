// Squares, moves and scores as protocol text, and moves read back.
#pragma once

#include <string>

#include "core/types.h"

struct Board;

std::string square_text(Square square);

// Coordinate notation: "e2e4", "e7e8q"; castling as "e1g1" in standard
// chess and as king-takes-rook "e1h1" in Chess960; "(none)" and "0000".
std::string move_text(Move move, bool chess960);

// The legal move of the board that the text names, or MOVE_NONE. A
// five-character text has its last character lower-cased first.
Move parse_move_text(const Board& board, const std::string& text);

// "cp N" (centipawns of the end-game pawn) or "mate N" (moves).
std::string score_text(Value value);
