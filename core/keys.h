// Hash-key random numbers, piece values and piece-square scores.
#pragma once

#include "core/board.h"
#include "core/types.h"

// Random keys per colour, piece type and square; rows of type 0 and 7 stay 0.
// The material key also reads them with a piece count as the square index.
extern HashKey PieceSquareKeys[COLOR_NB][PIECE_TYPE_NB][SQUARE_NB];
extern HashKey EnPassantKeys[8];
// Indexed by a set of castling rights; entry 0 is 0 and every entry is the
// XOR of the entries of its single rights.
extern HashKey CastlingKeys[16];
extern HashKey SideToMoveKey;
extern HashKey ExcludedMoveKey;

// [0] middle game, [1] end game; indexed by Piece code (black codes hold the
// white values once init_board_tables has run).
extern Value PieceValueTable[2][PIECE_NB];
// Bonus of a white piece of each type on each square.
extern ScorePair PieceSquareBonus[7][SQUARE_NB];
// Piece value plus bonus per Piece code and square: white positive, black negative.
extern ScorePair PieceSquareScore[PIECE_NB][SQUARE_NB];

// Fills the keys, the black piece values and PieceSquareScore. Run once at
// start-up, after build_bitboard_tables. Each release draws its keys from
// its own generator and has its own bonus values.
void init_board_tables();
// Stores PieceSquareBonus and PieceLetters; runs before main through a static
// initialiser of the release's table module (calling it again is harmless).
void position_static_init();

// White's view of the piece-square bonus, rank 1 first; each row gives the
// files a/h, b/g, c/f, d/e as (middle game, end game) pairs, the tables
// being symmetric between files.
using BonusHalves = int[7][8][4][2];
// Expands the halves into PieceSquareBonus and writes PieceLetters.
void store_position_statics(const BonusHalves& halves);

// Draws every hash key from random in the one order all releases share:
// piece-square keys (white, black; pawn to king; a1 to h8), the eight
// en-passant keys, the four single castling rights (each combination the
// XOR of its single rights), the side-to-move key, the excluded-move key.
template <class Random>
void draw_hash_keys(Random& random) {
    for (int c = WHITE; c <= BLACK; ++c)
        for (int t = PAWN; t <= KING; ++t)
            for (int s = 0; s < SQUARE_NB; ++s) PieceSquareKeys[c][t][s] = random.draw();

    for (HashKey& key : EnPassantKeys) key = random.draw();

    for (int cr = 0; cr < 16; ++cr) {
        CastlingKeys[cr] = 0;
        for (int rights = cr; rights; rights &= rights - 1) {
            const int single = rights & -rights;
            const HashKey k = CastlingKeys[single];
            CastlingKeys[cr] ^= k ? k : random.draw();
        }
    }

    SideToMoveKey = random.draw();
    ExcludedMoveKey = random.draw();
}

// Copies the piece values to the black codes and builds PieceSquareScore
// from PieceValueTable and PieceSquareBonus.
void build_piece_square_scores();

// The position key XOR ExcludedMoveKey.
HashKey excluded_move_key(const Board& board);
// The key a normal move would lead to, ignoring castling rights, en passant
// and promotion; only a prefetch hint.
HashKey predicted_key(const Board& board, Move move);

// Middle-game value of a piece code (the exchange values).
inline Value piece_value_mg(Piece p) { return PieceValueTable[0][p]; }
