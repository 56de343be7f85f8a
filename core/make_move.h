// Making and unmaking moves and null moves.
#pragma once

#include "core/attacks.h"
#include "core/board.h"
#include "core/types.h"

// Makes a legal move; new_state becomes the current record and must stay in
// place until the move is unmade. ci describes the board before the move and
// is read only when gives_check is true.
void make_move(Board& board, Move m, StateRecord& new_state, const CheckData& ci, bool gives_check);
// Builds the check data itself; for callers outside the search.
void make_move_checked(Board& board, Move m, StateRecord& new_state);
// Takes back the last move made, which must be m.
void unmake_move(Board& board, Move m);

// A pass; never while in check.
void make_null_move(Board& board, StateRecord& new_state);
void unmake_null_move(Board& board);

enum CastlingDirection : int { CASTLE_FORWARD = 0, CASTLE_BACKWARD = 1 };

// Moves king and rook for castling. king_to enters as the move's destination
// (the rook's start square) and leaves as the king's destination.
template <CastlingDirection D>
void relocate_castling_pieces(Board& board, Square king_from, Square& king_to, Square& rook_from,
                              Square& rook_to);
