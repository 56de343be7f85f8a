// Validation of FEN text from outside the engine, and the board's
// invariant checker.
#pragma once

#include <string>

#include "core/board.h"

// Sets the board from FEN text read from outside (the "position" command,
// position files). Returns false and leaves the board untouched when the
// text does not describe a position the engine can play: 8 ranks of 8
// squares, one king per colour, at most 16 pieces and 8 pawns per colour,
// no more promoted pieces than missing pawns, no pawn on rank 1 or 8, the
// side not to move not in check. Castling letters without their king and
// rook, and impossible en-passant squares, are dropped.
bool set_from_outside_fen(Board& board, const std::string& fen, bool chess960, SearchThread* owner);

// True when the checks of set_from_outside_fen pass for the text.
bool fen_is_valid(const std::string& fen);

// Checks every invariant of the board: squares, bitboards, counts, piece
// lists and slot indexes agree, one king per colour, and the keys, material
// and piece-square score of the current record equal those computed from
// scratch.
bool board_is_consistent(const Board& board);
