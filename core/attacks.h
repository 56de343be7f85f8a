// Attack queries, check data, legality, static exchange, draw rules and the
// material phase of a board.
#pragma once

#include "core/board.h"
#include "core/types.h"

// How a move of the side to move could check the enemy king.
struct CheckData {
    Bitboard discovered_check_candidates;
    Bitboard pinned;
    Bitboard check_squares[PIECE_TYPE_NB];  // pawn .. queen; king empty; 0 and 7 unused
    Square enemy_king_square;
};

constexpr Value ENDGAME_MATERIAL_LIMIT = 3998;
constexpr Value MIDGAME_MATERIAL_LIMIT = 15581;

// Every piece of both colours attacking s; occupied only decides which
// squares block sliders.
Bitboard square_attackers(const Board& board, Square s, Bitboard occupied);
// Pieces of colour c that are the only piece between the king of colour
// king_color and an enemy slider aiming at it.
Bitboard slider_blockers(const Board& board, Color c, Color king_color);
void init_check_data(CheckData& ci, const Board& board);

bool move_gives_check(const Board& board, Move m, const CheckData& ci);
// For a pseudo-legal move: does it leave the mover's king safe?
bool move_is_legal(const Board& board, Move m, Bitboard pinned);
// For an arbitrary 16-bit move (hash move, killer, counter move).
bool move_is_pseudo_legal(const Board& board, Move m);

Value static_exchange(const Board& board, Move m);
// A value with at least the sign of the exchange; KNOWN_WIN_VALUE when the
// mover is worth no more than what it takes.
Value static_exchange_sign(const Board& board, Move m);

// Drawn by the 50-move rule or by repetition.
bool is_drawn(const Board& board);
// 0 (endgame) .. 128 (middle game).
int material_phase(const Board& board);
