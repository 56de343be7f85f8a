// Release 4's form of the board text. The record, FEN text, set-up,
// mirroring and copying are those of core/board.h; the material key of
// release 4 leaves the kings out (recompute_material_key).
#pragma once

#include <string>

#include "core/board.h"

// The "d" text: the picture of the board, then "\nFen: ", "\nKey: ",
// "\nCheckers: " and "\nLegal moves: " with each legal move in standard
// algebraic notation followed by a blank. The caller ends the line.
std::string board_diagram(const Board& board);
