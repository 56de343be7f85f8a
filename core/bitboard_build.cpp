// Release 6's table build: the shared square tables, both slider lookups
// with multipliers from rank-seeded ShiftMultiplyRandom draws, and the
// lines through and between aligned squares derived from the lookups.
#include "core/bitboard.h"
#include "core/slider_lookup.h"

const uint64_t SliderSeedTable[8] = {8977, 44560, 54343, 38998, 5731, 95205, 104912, 17020};

void RankSeededCandidates::start_square(Square s) { random_ = ShiftMultiplyRandom(SliderSeedTable[rank_of(s)]); }

uint64_t RankSeededCandidates::next() {
    uint64_t m = random_.draw();
    m &= random_.draw();
    m &= random_.draw();
    return m;
}

void build_bitboard_tables() {
    build_square_tables();

    RankSeededCandidates rook_candidates, bishop_candidates;
    init_slider_lookup(RookAttackStore, RookLookup, ROOK_DELTAS, rook_lookup_index, rook_candidates);
    init_slider_lookup(BishopAttackStore, BishopLookup, BISHOP_DELTAS, bishop_lookup_index, bishop_candidates);

    build_empty_board_attacks();
    build_lines_from_lookups();
}
