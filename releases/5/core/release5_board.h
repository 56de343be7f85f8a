// The board operation of release 5 that its bases have in other forms: the
// "d" text, release 4's lines under release 6's grid. Everything else of
// the release-5 board keeps release 6's names and signatures
// (core/board.h, core/attacks.h, core/make_move.h).
#pragma once

#include <string>

#include "core/board.h"
#include "core/types.h"

// The "d" text: with a move other than MOVE_NONE first "\nMove: ", ".." when
// black is to move, and the move in standard algebraic notation; then the
// grid of core/board.h's diagram_grid, "\nFen: ", "\nKey: ", "\nCheckers: "
// and "\nLegal moves: " with each legal move in standard algebraic notation
// followed by a blank. No line end at the end.
std::string board_diagram(const Board& board, Move move);
