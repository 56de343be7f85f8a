// Release 4's forms of the attack, exchange and draw questions. The queries
// it shares with release 6 (square_attackers, init_check_data,
// move_gives_check, move_is_legal, move_is_pseudo_legal, material_phase)
// are declared in core/attacks.h.
#pragma once

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/slider_lookup.h"
#include "core/types.h"

// Sixteen queens' worth: the value of capturing a king in the exchange list,
// and what an entry below the exchange threshold counts as.
constexpr Value EXCHANGE_SENTINEL = 16 * QUEEN_VALUE_MG;

// The pieces of the side to move that stand alone between the square king
// and a bishop, rook or queen of colour slider_color aiming at it.
Bitboard slider_blockers(const Board& board, Square king, Color slider_color);

// The squares a piece attacks from s: sliders through the lookups with the
// given occupancy, every other code (a pawn of its colour, knight, king)
// from the leaper table.
inline Bitboard piece_attacks(Piece piece, Square s, Bitboard occupied) {
    switch (type_of(piece)) {
    case BISHOP: return bishop_attacks(s, occupied);
    case ROOK: return rook_attacks(s, occupied);
    case QUEEN: return bishop_attacks(s, occupied) | rook_attacks(s, occupied);
    default: return LeaperAttacks[piece][s];
    }
}

// The static exchange value of a move. With a threshold other than 0, every
// entry of the moving side's gains below it counts as -EXCHANGE_SENTINEL
// before the list is folded back; an undefended capture returns the
// captured value whatever the threshold.
Value static_exchange(const Board& board, Move m, Value threshold);

// Declared in core/attacks.h with the same signature; release 4 returns 1
// when the mover is worth no more than what stands on the destination,
// else static_exchange(board, m, 0).
Value static_exchange_sign(const Board& board, Move m);

// Declared in core/attacks.h; release 4 adds the bare-material rule and
// looks for repetitions from four plies back.
bool is_drawn(const Board& board);
