// The fields of release 4's pawn cache entry, which the pawn functions of
// release 4 read and write; a release whose entry holds more derives its
// entry from them.
#pragma once

#include "core/types.h"

struct PawnFields {
    HashKey key = 0;
    Bitboard passed_pawns[COLOR_NB] = {0, 0};   // passed and not doubled
    Bitboard pawn_attacks[COLOR_NB] = {0, 0};
    int king_squares[COLOR_NB] = {0, 0};        // of the cached shelter; 64: none yet
    int min_king_pawn_distance[COLOR_NB] = {0, 0};
    int castling_rights[COLOR_NB] = {0, 0};     // of the cached shelter
    ScorePair score;                            // white's pawn terms minus black's
    int semi_open_files[COLOR_NB] = {0, 0};     // bit f set: no own pawn on file f
    ScorePair king_safety[COLOR_NB];            // the cached shelter
    int pawns_on_colour[COLOR_NB][2] = {{0, 0}, {0, 0}};  // [colour][0 light, 1 dark]
    // A board without pawns has pawn key 0, so a zero slot must not match.
    bool filled = false;
};
