// The pawn cache of release 4: the pawn structure, computed once per pawn
// configuration and kept per search thread in a direct-mapped cache keyed
// by the pawn key, with the pawn facts the other terms read and the king
// shelter cached per king square and castling rights.
//
// The evaluation reads it as:
//   PawnCacheEntry& pe = probe_pawns(board, thread->pawn_cache);
//   score += apply_weight(pe.score, pawn-structure weight);
//   ScorePair shelter = king_shelter<Us>(board, pe);   // in king safety
#pragma once

#include <array>

#include "core/board.h"
#include "core/types.h"
#include "eval/pawns_common.h"
#include "eval/r4/pawn_entry.h"

constexpr int PAWN_CACHE_SIZE = 16384;

// Default construction zero-fills every slot.
using PawnCache = std::array<PawnCacheEntry, PAWN_CACHE_SIZE>;

// The slot of a pawn key (for a cache or a const cache).
template <class Cache>
inline auto& pawn_cache_slot(Cache& cache, HashKey key) {
    return cache[key & (PAWN_CACHE_SIZE - 1)];
}

// The entry of the board's pawn configuration in the given cache, computed
// on a miss (the cached shelters are then forgotten).
PawnCacheEntry& probe_pawns(const Board& board, PawnCache& cache);

// One colour's pawn-structure score; also fills that colour's pawn facts
// in the entry and forgets its cached shelter.
template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry);

// Shelter of the own pawns minus the storm of the enemy pawns on the three
// files around a king of colour us on ksq, in middle-game units.
template <Color Us>
int shelter_storm(const Board& board, Square ksq);
int shelter_storm(const Board& board, Color us, Square ksq);

// (best shelter of ksq and of the castling squares still allowed,
// -16 * distance to the nearest own pawn), or (0, -16 * distance) for a
// king beyond its fourth rank. Records the king square, the castling
// rights and the distance in the entry, and stores the result in
// entry.king_safety[us].
template <Color Us>
ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Square ksq);
ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Color us, Square ksq);

// The cached shelter of Us's king, recomputed when the king square or Us's
// castling rights differ from those it was computed for.
template <Color Us>
inline ScorePair king_shelter(const Board& board, PawnCacheEntry& entry) {
    const Square ksq = king_square(board, Us);
    if (entry.king_squares[Us] == ksq &&
        entry.castling_rights[Us] == (board.state->castling_rights & castling_rights_of(Us)))
        return entry.king_safety[Us];
    return pawn_king_safety<Us>(board, entry, ksq);
}

// Accessors.
inline Bitboard passed_pawns(const PawnCacheEntry& e, Color c) { return e.passed_pawns[c]; }
inline Bitboard pawn_attacks(const PawnCacheEntry& e, Color c) { return e.pawn_attacks[c]; }
inline bool file_is_semi_open(const PawnCacheEntry& e, Color c, int file) {
    return (e.semi_open_files[c] >> file) & 1;
}
inline int pawns_on_same_colour(const PawnCacheEntry& e, Color c, Square s) {
    return e.pawns_on_colour[c][is_dark_square(s) ? 1 : 0];
}
