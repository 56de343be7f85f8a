/*
 * Checks the rook and bishop attack tables from their parts up to their results. The first tests
 * compare masks, shifts and store layout with values worked out by hand; a repeated multiplier
 * search must then reproduce the rook tables, and lookups must agree with a plain walk along the
 * rays. The fixture has the shared global tables ready before each test, and the tests only read
 * them: the repeated search writes to a lookup and store of its own.
 */
#include <gtest/gtest.h>

#include "core/bitboard.h"
#include "core/slider_lookup.h"
#include "tests/bitboard_support.h"
#include "tests/board_support.h"

namespace {

class SliderLookupTest : public ::testing::Test {
protected:
    void SetUp() override { ensure_core_tables(); }
};

TEST_F(SliderLookupTest, Masks) {
    struct Case {
        const SliderLookup* lookup;
        Square s;
        // The slider's own square and the last square of each ray are left out: from d4 the rook
        // mask lacks d1, d8, a4 and h4.
        Bitboard mask;
    } cases[] = {
        {&RookLookup, SQ_A1, square_set({SQ_A2, SQ_A3, SQ_A4, SQ_A5, SQ_A6, SQ_A7, SQ_B1, SQ_C1, SQ_D1, SQ_E1, SQ_F1, SQ_G1})},
        {&RookLookup, SQ_D4, square_set({SQ_D2, SQ_D3, SQ_D5, SQ_D6, SQ_D7, SQ_B4, SQ_C4, SQ_E4, SQ_F4, SQ_G4})},
        {&BishopLookup, SQ_A1, square_set({SQ_B2, SQ_C3, SQ_D4, SQ_E5, SQ_F6, SQ_G7})},
        {&BishopLookup, SQ_D4, square_set({SQ_C3, SQ_B2, SQ_E5, SQ_F6, SQ_G7, SQ_C5, SQ_B6, SQ_E3, SQ_F2})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lookup->mask[c.s], c.mask) << c.s;
        // Shifting a 32-bit value by 32 - n leaves n bits, one index per subset of n squares: the
        // rook on a1 has 12, so shift 20 and 4096 indexes.
        EXPECT_EQ(c.lookup->shift[c.s], 32 - popcount(c.mask)) << c.s;
    }
}

TEST_F(SliderLookupTest, MaskSizesAndStoreLayout) {
    // Rows from rank 1 to rank 8, files a to h.
    const int rook_sizes[8][8] = {
        {12, 11, 11, 11, 11, 11, 11, 12}, {11, 10, 10, 10, 10, 10, 10, 11}, {11, 10, 10, 10, 10, 10, 10, 11},
        {11, 10, 10, 10, 10, 10, 10, 11}, {11, 10, 10, 10, 10, 10, 10, 11}, {11, 10, 10, 10, 10, 10, 10, 11},
        {11, 10, 10, 10, 10, 10, 10, 11}, {12, 11, 11, 11, 11, 11, 11, 12},
    };
    const int bishop_sizes[8][8] = {
        {6, 5, 5, 5, 5, 5, 5, 6}, {5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 7, 7, 7, 7, 5, 5}, {5, 5, 7, 9, 9, 7, 5, 5},
        {5, 5, 7, 9, 9, 7, 5, 5}, {5, 5, 7, 7, 7, 7, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5}, {6, 5, 5, 5, 5, 5, 5, 6},
    };
    // Blocks lie in square order without gaps, so each must start where the one before it ended.
    Bitboard* rook_next = RookAttackStore;
    Bitboard* bishop_next = BishopAttackStore;
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(popcount(RookLookup.mask[s]), rook_sizes[s >> 3][s & 7]) << s;
        EXPECT_EQ(popcount(BishopLookup.mask[s]), bishop_sizes[s >> 3][s & 7]) << s;
        EXPECT_EQ(RookLookup.store[s], rook_next) << s;
        EXPECT_EQ(BishopLookup.store[s], bishop_next) << s;
        rook_next += 1 << popcount(RookLookup.mask[s]);
        bishop_next += 1 << popcount(BishopLookup.mask[s]);
    }
    // 4 * 4096 + 24 * 2048 + 36 * 1024 entries.
    EXPECT_EQ(rook_next, RookAttackStore + 102400);
    // 4 * 64 + 44 * 32 + 12 * 128 + 4 * 512 entries.
    EXPECT_EQ(bishop_next, BishopAttackStore + 5248);
}

TEST_F(SliderLookupTest, MultipliersAreReproducible) {
    // A second search from the same seeds finds the same multipliers and
    // fills the same store.
    static SliderLookup again;
    static Bitboard store[ROOK_STORE_SIZE];
    RankSeededCandidates candidates;
    // The lambda can name the new lookup without a capture because that lookup is static.
    init_slider_lookup(store, again, ROOK_DELTAS, [](Square s, uint32_t low, uint32_t high) {
        return slider_index(again, s, low, high);
    }, candidates);
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(again.multiplier[s], RookLookup.multiplier[s]) << s;
        // Equality alone would also hold if both were left at zero.
        EXPECT_NE(again.multiplier[s], 0u);
    }
    for (int i = 0; i < ROOK_STORE_SIZE; ++i) ASSERT_EQ(store[i], RookAttackStore[i]) << i;
}

// Every subset of every mask, with and without extra pieces outside the mask.
TEST_F(SliderLookupTest, LookupEqualsRayWalkForAllSubsets) {
    struct Kind {
        const SliderLookup* lookup;
        const int* deltas;
        Bitboard (*attacks)(Square, Bitboard);
    } kinds[] = {{&RookLookup, ROOK_DELTAS, rook_attacks}, {&BishopLookup, BISHOP_DELTAS, bishop_attacks}};
    ShiftMultiplyRandom random(99);
    for (const Kind& k : kinds)
        for (int sq = 0; sq < 64; ++sq) {
            const Square s = Square(sq);
            const Bitboard mask = k.lookup->mask[s];
            Bitboard b = 0;
            do {
                const Bitboard reference = ray_attacks(k.deltas, s, b);
                ASSERT_EQ(k.attacks(s, b), reference) << sq << " " << b;
                // May include the slider's own square and the edge squares; the reference still
                // comes from b alone.
                const Bitboard outside = random.draw() & ~mask;
                ASSERT_EQ(k.attacks(s, b | outside), reference) << sq << " " << b;
                // Steps to the next subset, wrapping to 0 after the full mask: for mask 101 in
                // binary, b runs 000, 001, 100, 101, 000. Since 0 is also the first subset, the
                // test comes at the end.
                b = (b - mask) & mask;
            } while (b != 0);
        }
}

TEST_F(SliderLookupTest, EdgeCases) {
    EXPECT_EQ(rook_attacks(SQ_A1, square_set({SQ_B1, SQ_A2})), square_set({SQ_B1, SQ_A2}));
    EXPECT_EQ(rook_attacks(SQ_A1, 0), (FileSet[0] | RankSet[0]) & ~square_set({SQ_A1}));
    EXPECT_EQ(popcount(rook_attacks(SQ_A1, 0)), 14);
    // A piece on an edge square beyond the mask still ends the ray there.
    EXPECT_TRUE(rook_attacks(SQ_D4, square_set({SQ_D8})) & square_set({SQ_D8}));
    EXPECT_EQ(rook_attacks(SQ_D4, square_set({SQ_D8})), rook_attacks(SQ_D4, 0));
    // Each piece blocks only one part: d5 the rook's file, e5 the bishop's diagonal.
    EXPECT_EQ(queen_attacks(SQ_D4, square_set({SQ_D5, SQ_E5})),
              rook_attacks(SQ_D4, square_set({SQ_D5})) | bishop_attacks(SQ_D4, square_set({SQ_E5})));
    EXPECT_EQ(slider_attacks(BISHOP, SQ_C1, 0), bishop_attacks(SQ_C1, 0));
    EXPECT_EQ(slider_attacks(QUEEN, SQ_C1, 0), queen_attacks(SQ_C1, 0));
}

}  // namespace
