// The board operation of release Tessel that release 4 has in another form:
// slider_blockers told which colour's pieces to return. Everything else of
// the Tessel board keeps release 4's names and signatures (core/r4/attacks.h,
// core/attacks.h, core/make_move.h, core/r4/board.h).
#pragma once

#include "core/board.h"
#include "core/types.h"

// The pieces of result_color that stand alone between the square king and a
// bishop, rook or queen of slider_color aiming at it along a line. With the
// king's own colour as result colour these are its pinned pieces; with the
// sliders' colour, their discovered-check candidates. A slider that checks
// with nothing in between adds nothing. The evaluation asks for the pins of
// both colours whoever is to move.
Bitboard slider_blockers(const Board& board, Square king, Color slider_color, Color result_color);
