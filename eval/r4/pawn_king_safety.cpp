// The king shelter a pawn entry caches: the shelter function of the
// colour asked for, and the shelter of a king square with its castling
// squares, stored in the entry. Later releases whose shelter differs only
// in its tables keep this file.
#include "eval/r4/pawns.h"

int shelter_storm(const Board& board, Color us, Square ksq) {
    return us == WHITE ? shelter_storm<WHITE>(board, ksq) : shelter_storm<BLACK>(board, ksq);
}

template <Color Us>
ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Square ksq) {
    return entry.king_safety[Us] = pawn_king_safety_with<Us>(
               board, entry, ksq, [&board](Square s) { return shelter_storm<Us>(board, s); });
}

template ScorePair pawn_king_safety<WHITE>(const Board&, PawnCacheEntry&, Square);
template ScorePair pawn_king_safety<BLACK>(const Board&, PawnCacheEntry&, Square);

ScorePair pawn_king_safety(const Board& board, PawnCacheEntry& entry, Color us, Square ksq) {
    return us == WHITE ? pawn_king_safety<WHITE>(board, entry, ksq) : pawn_king_safety<BLACK>(board, entry, ksq);
}
