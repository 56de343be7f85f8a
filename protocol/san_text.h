// Moves in standard algebraic notation, as the earlier releases write them
// in the search log and the "d" diagram.
#pragma once

#include <string>

#include "core/types.h"

struct Board;

// Standard algebraic notation of a legal move of the board (the position
// before the move): "Nbd2", "exd8=Q+", "O-O#"; "(none)" and "(null)". The
// move is made and taken back for the check test, so the board is changed
// and restored inside.
std::string san_text(Board& board, Move move);

// "\nLegal moves: " and each legal move of the board, in generation order,
// in standard algebraic notation followed by a blank. Works on a copy that
// shares the board's history.
std::string legal_moves_line(const Board& board);
