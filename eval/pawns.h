// Pawn structure: computed once per pawn configuration and kept per search
// thread in a direct-mapped cache keyed by the pawn key. An entry also
// carries the pawn facts the other terms read and the cached king shelter.
#pragma once

#include <array>

#include "core/board.h"
#include "core/types.h"

struct PawnCacheEntry {
    HashKey key = 0;
    ScorePair score;
    Bitboard passed_pawns[COLOR_NB] = {0, 0};
    Bitboard pawn_attacks[COLOR_NB] = {0, 0};
    int king_squares[COLOR_NB] = {0, 0};
    ScorePair king_safety[COLOR_NB];
    int min_king_pawn_distance[COLOR_NB] = {0, 0};
    int castling_rights[COLOR_NB] = {0, 0};
    int semi_open_files[COLOR_NB] = {0, 0};
    int pawn_span[COLOR_NB] = {0, 0};
    int pawns_on_colour[COLOR_NB][2] = {{0, 0}, {0, 0}};  // [colour][0 light, 1 dark]
    // A board without pawns has pawn key 0, so a zero slot must not match.
    bool filled = false;
};

constexpr int PAWN_CACHE_SIZE = 16384;

// Default construction zero-fills every slot.
using PawnCache = std::array<PawnCacheEntry, PAWN_CACHE_SIZE>;

// The slot of a pawn key (for a cache or a const cache).
template <class Cache>
inline auto& pawn_cache_slot(Cache& cache, HashKey key) {
    return cache[key & (PAWN_CACHE_SIZE - 1)];
}

// The entry of the board's pawn configuration, from the cache of the thread
// that owns the board; computed on a miss.
PawnCacheEntry& probe_pawns(const Board& board);
PawnCacheEntry& probe_pawns(const Board& board, PawnCache& cache);

// One colour's pawn-structure score; also fills that colour's pawn facts
// in the entry and forgets its cached shelter.
template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry);

void init_pawns();

// Accessors.
inline Bitboard passed_pawns(const PawnCacheEntry& e, Color c) { return e.passed_pawns[c]; }
inline Bitboard pawn_attacks(const PawnCacheEntry& e, Color c) { return e.pawn_attacks[c]; }
inline bool file_is_semi_open(const PawnCacheEntry& e, Color c, int file) {
    return (e.semi_open_files[c] >> file) & 1;
}
inline int pawns_on_same_colour(const PawnCacheEntry& e, Color c, Square s) {
    return e.pawns_on_colour[c][is_dark_square(s) ? 1 : 0];
}
inline int pawn_span(const PawnCacheEntry& e, Color c) { return e.pawn_span[c]; }

// Tables, exposed for the tests.
extern ScorePair ConnectedBonus[2][2][8];
