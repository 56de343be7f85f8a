// The piece-term tables that releases 6 and 5 weigh alike: mobility by the
// number of squares counted, the minor behind a pawn, the bishop's own
// pawns on its colour, the Chess960 corner bishop and the rook on an open
// or half-open file.
#pragma once

#include "core/types.h"

// [piece type][number of squares counted].
extern const ScorePair MobilityBonus[PIECE_TYPE_NB][32];

inline constexpr ScorePair TRAPPED_BISHOP_A1H1 = make_score(50, 50);
inline constexpr ScorePair MINOR_BEHIND_PAWN = make_score(16, 0);
inline constexpr ScorePair BISHOP_PAWNS = make_score(8, 12);
inline constexpr ScorePair ROOK_ON_SEMI_OPEN_FILE = make_score(19, 10);
inline constexpr ScorePair ROOK_ON_OPEN_FILE = make_score(43, 21);
