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

// Release 6's exchange value (release 4: core/r4/attacks.h, with a threshold).
Value static_exchange(const Board& board, Move m);
// A value with at least the sign of the exchange; release 6 returns
// KNOWN_WIN_VALUE when the mover is worth no more than what it takes.
Value static_exchange_sign(const Board& board, Move m);

// Drawn by rule: release 6 by the 50-move rule or by repetition, release 4
// also by bare material.
bool is_drawn(const Board& board);
// 0 (endgame) .. 128 (middle game).
int material_phase(const Board& board);

// The pieces of blocker_color that stand alone between the square king and
// a bishop, rook or queen of slider_color aiming at it: the pins and
// discovered-check candidates of every release's form of slider_blockers.
Bitboard lone_blockers(const Board& board, Square king, Color slider_color, Color blocker_color);

// Room for any swap list: a square has at most 35 potential attackers, and
// an entry more may close the list.
constexpr int EXCHANGE_LIST_SIZE = 64;
// The swap list of a capture that is not castling: gain[0] is what the move
// takes, gain[i] what the side making the i-th recapture stands to win when
// it stops after it; every side recaptures with its least valuable piece.
// Returns the number of entries. A king recapture that the other side
// could answer is written but not counted: king_answered tells the caller
// that the list ends there.
int exchange_gains(const Board& board, Move m, Value gain[EXCHANGE_LIST_SIZE], bool& king_answered);
// Folds the first n entries back (each side stops where it stands best)
// and returns the exchange value, gain[0].
Value fold_exchange_gains(Value gain[], int n);

// Bare material: no pawn on the board and at most one bishop's worth of
// non-pawn material of both colours together.
bool bare_material_draw(const Board& board);
// The 50-move rule: drawn once rule50 passes 99, unless the side to move is
// in check and has no legal move.
bool fifty_move_draw(const Board& board);
// The current position recurred first_distance, first_distance + 2, ...
// plies back, within the last min(rule50, plies_from_null) plies.
bool position_repeated(const Board& board, int first_distance);
