// The steps of release 4's table build that the releases built on it take
// over unchanged: both slider lookups with SmallFastRandom multipliers, and
// the squares between aligned squares found by stepping from one to the
// other.
#include "core/r4/bitboard.h"
#include "core/slider_lookup.h"

const int BoosterTable[8] = {3191, 2184, 1310, 3618, 2091, 1308, 2452, 3996};

void build_sparse_slider_lookups() {
    // Each build starts its own generator, so the rook and the bishop
    // searches draw the same first candidates.
    SparseCandidates rook_candidates, bishop_candidates;
    init_slider_lookup(RookAttackStore, RookLookup, ROOK_DELTAS, rook_lookup_index, rook_candidates);
    init_slider_lookup(BishopAttackStore, BishopLookup, BISHOP_DELTAS, bishop_lookup_index, bishop_candidates);
}

void build_squares_between_by_steps() {
    for (int s1 = 0; s1 < SQUARE_NB; ++s1)
        for (Bitboard targets = EmptyBoardAttacks[QUEEN][s1]; targets;) {
            const int s2 = pop_lowest_bit(targets);
            // Truncating division gives the unit step: +-1, +-7, +-8 or +-9.
            const int step = (s2 - s1) / KingStepDistance[s1][s2];
            Bitboard between = 0;
            for (int s = s1 + step; s != s2; s += step) between |= SquareBit[s];
            SquaresBetween[s1][s2] = between;
        }
}
