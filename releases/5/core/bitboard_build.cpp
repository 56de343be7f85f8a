// Release 5's table build: release 6's steps in release 6's order, with
// slider multipliers drawn from SmallFastRandom through this release's
// boosters; the lines through and between aligned squares come from the
// lookups.
#include "core/bitboard.h"
#include "core/r4/bitboard.h"
#include "core/slider_lookup.h"

const int BoosterTable[BOOSTER_TABLE_SIZE] = {969,  1976, 2850, 542, 2069, 2852, 1708, 164,
                                              3101, 552,  3555, 926, 834,  26,   2131, 1117};

void build_bitboard_tables() {
    build_square_tables();

    // Each lookup build starts its own generator.
    LeftRotatedCandidates rook_candidates, bishop_candidates;
    init_slider_lookup(RookAttackStore, RookLookup, ROOK_DELTAS, rook_lookup_index, rook_candidates);
    init_slider_lookup(BishopAttackStore, BishopLookup, BISHOP_DELTAS, bishop_lookup_index, bishop_candidates);

    build_empty_board_attacks();
    build_lines_from_lookups();
}
