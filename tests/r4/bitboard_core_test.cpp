// Release 4's generator, its slider multipliers and its squares between.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/bitboard.h"
#include "core/r4/bitboard.h"
#include "core/slider_lookup.h"
#include "tests/bitboard_support.h"
#include "tests/r4/core_support.h"

namespace {

class R4Bitboard : public ::testing::Test {
protected:
    void SetUp() override { ensure_r4_core_tables(); }
};

uint64_t rotate_right(uint64_t x, int k) { return k == 0 ? x : (x >> k) | (x << (64 - k)); }

TEST_F(R4Bitboard, GeneratorFollowsItsRecurrence) {
    ReferenceGenerator reference(0);
    SmallFastRandom fresh(0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(fresh.draw(), reference.next()) << i;

    // The discard count throws away exactly that many outputs.
    ReferenceGenerator skipped(KEY_RANDOM_DISCARD);
    SmallFastRandom keys(KEY_RANDOM_DISCARD);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(keys.draw(), skipped.next()) << i;

    // Two generators built alike give the same sequence; a negative count
    // discards nothing.
    SmallFastRandom one(5), two(5), none(-3), zero(0);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(one.draw(), two.draw());
        ASSERT_EQ(none.draw(), zero.draw());
    }
}

TEST_F(R4Bitboard, SparseCandidatesFromBoosters) {
    struct Case {
        int rank;
        int booster, first, second;
    } cases[] = {
        {0, 3191, 55, 49}, {1, 2184, 8, 34},  {2, 1310, 30, 20}, {3, 3618, 34, 56},
        {4, 2091, 43, 32}, {5, 1308, 28, 20}, {6, 2452, 20, 38}, {7, 3996, 28, 62},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoosterTable[c.rank], c.booster);
        SmallFastRandom engine(KEY_RANDOM_DISCARD);
        ReferenceGenerator reference(KEY_RANDOM_DISCARD);
        for (int i = 0; i < 20; ++i) {
            const uint64_t r1 = reference.next(), r2 = reference.next(), r3 = reference.next();
            ASSERT_EQ(sparse_random(engine, c.booster),
                      rotate_right(rotate_right(r1, c.first) & r2, c.second) & r3)
                << c.booster;
        }
    }
    // Rotations by 0 leave the draws as they are.
    SmallFastRandom engine(0);
    ReferenceGenerator reference(0);
    const uint64_t r1 = reference.next(), r2 = reference.next(), r3 = reference.next();
    EXPECT_EQ(sparse_random(engine, 0), r1 & r2 & r3);
    // Only the low 12 bits of a booster count.
    SmallFastRandom wide(0), narrow(0);
    EXPECT_EQ(sparse_random(wide, 64 * 64 + 3191), sparse_random(narrow, 3191));
}

TEST_F(R4Bitboard, PopLowestBit) {
    struct Case {
        Bitboard set;
        Square lowest;
        Bitboard rest;
    } cases[] = {
        {square_set({SQ_H8}), SQ_H8, 0},
        {square_set({SQ_A1}), SQ_A1, 0},
        {square_set({SQ_A1, SQ_H8}), SQ_A1, square_set({SQ_H8})},
        {square_set({SQ_E4, SQ_A5, SQ_H4}), SQ_E4, square_set({SQ_A5, SQ_H4})},
        {square_set({SQ_A5, SQ_B7}), SQ_A5, square_set({SQ_B7})},
    };
    for (const Case& c : cases) {
        Bitboard b = c.set;
        EXPECT_EQ(pop_lowest_bit(b), c.lowest);
        EXPECT_EQ(b, c.rest);
    }
}

TEST_F(R4Bitboard, SquaresBetweenCases) {
    struct Case {
        Square a, b;
        Bitboard between;
    } cases[] = {
        {SQ_A1, SQ_H8, square_set({SQ_B2, SQ_C3, SQ_D4, SQ_E5, SQ_F6, SQ_G7})},
        {SQ_H8, SQ_A1, square_set({SQ_B2, SQ_C3, SQ_D4, SQ_E5, SQ_F6, SQ_G7})},
        {SQ_H1, SQ_A8, square_set({SQ_G2, SQ_F3, SQ_E4, SQ_D5, SQ_C6, SQ_B7})},
        {SQ_E1, SQ_E8, square_set({SQ_E2, SQ_E3, SQ_E4, SQ_E5, SQ_E6, SQ_E7})},
        {SQ_H3, SQ_B3, square_set({SQ_C3, SQ_D3, SQ_E3, SQ_F3, SQ_G3})},
        {SQ_D4, SQ_G7, square_set({SQ_E5, SQ_F6})},
        {SQ_G2, SQ_E4, square_set({SQ_F3})},
        {SQ_A1, SQ_C3, square_set({SQ_B2})},
        {SQ_A1, SQ_B2, 0},  // adjacent
        {SQ_A1, SQ_A2, 0},
        {SQ_A1, SQ_B3, 0},  // not aligned
        {SQ_H1, SQ_A2, 0},  // would wrap around the board edge
        {SQ_A8, SQ_H7, 0},
        {SQ_D4, SQ_D4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SquaresBetween[c.a][c.b], c.between) << square_name(c.a) << square_name(c.b);
}

// Stepping gives what the slider walks give: the squares a slider from one
// square reaches with only the other occupied, and from the other alike.
TEST_F(R4Bitboard, SquaresBetweenEqualsTheSliderWalks) {
    for (int s1 = 0; s1 < 64; ++s1)
        for (int s2 = 0; s2 < 64; ++s2) {
            const Square a = Square(s1), b = Square(s2);
            Bitboard expected = 0;
            for (const int* deltas : {BISHOP_DELTAS, ROOK_DELTAS})
                if (s1 != s2 && (ray_attacks(deltas, a, 0) & SquareBit[b]))
                    expected = ray_attacks(deltas, a, SquareBit[b]) & ray_attacks(deltas, b, SquareBit[a]);
            ASSERT_EQ(SquaresBetween[a][b], expected) << square_name(a) << square_name(b);
        }
}

TEST_F(R4Bitboard, SliderStoresAreCompleteAndEqualTheRayWalk) {
    struct Kind {
        const SliderLookup* lookup;
        const int* deltas;
        Bitboard (*attacks)(Square, Bitboard);
        Bitboard* store;
        int size;
    } kinds[] = {{&RookLookup, ROOK_DELTAS, rook_attacks, RookAttackStore, ROOK_STORE_SIZE},
                 {&BishopLookup, BISHOP_DELTAS, bishop_attacks, BishopAttackStore, BISHOP_STORE_SIZE}};
    SmallFastRandom random(1);
    for (const Kind& k : kinds) {
        // The squares' blocks lie end to end and fill the store exactly.
        Bitboard* next = k.store;
        for (int sq = 0; sq < 64; ++sq) {
            ASSERT_EQ(k.lookup->store[sq], next) << sq;
            next += 1 << popcount(k.lookup->mask[sq]);
        }
        ASSERT_EQ(next, k.store + k.size);

        // Every occupancy of every mask finds the walked attack set, extra
        // pieces outside the mask changing nothing; the entries no
        // occupancy reaches (a multiplier may map several occupancies with
        // the same attacks to one entry) stay empty.
        std::vector<bool> reached(size_t(k.size), false);
        for (int sq = 0; sq < 64; ++sq) {
            const Square s = Square(sq);
            const Bitboard mask = k.lookup->mask[s];
            Bitboard b = 0;
            do {
                const Bitboard reference = ray_attacks(k.deltas, s, b);
                ASSERT_EQ(k.attacks(s, b), reference) << sq << " " << b;
                ASSERT_EQ(k.attacks(s, b | (random.draw() & ~mask)), reference) << sq << " " << b;
                const uint32_t index = slider_index(*k.lookup, s, uint32_t(b), uint32_t(b >> 32));
                ASSERT_LT(index, 1u << popcount(mask));
                reached[size_t(k.lookup->store[s] - k.store) + index] = true;
                b = (b - mask) & mask;
            } while (b != 0);
        }
        for (int i = 0; i < k.size; ++i) ASSERT_EQ(k.store[i] != 0, bool(reached[size_t(i)])) << i;
    }
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(EmptyBoardAttacks[ROOK][s], ray_attacks(ROOK_DELTAS, Square(s), 0));
        EXPECT_EQ(EmptyBoardAttacks[BISHOP][s], ray_attacks(BISHOP_DELTAS, Square(s), 0));
        EXPECT_EQ(EmptyBoardAttacks[QUEEN][s], EmptyBoardAttacks[ROOK][s] | EmptyBoardAttacks[BISHOP][s]);
    }
}

// A second build from a fresh generator finds the same multipliers and
// fills the same store, for both kinds.
TEST_F(R4Bitboard, MultiplierSearchIsReproducible) {
    static SliderLookup rook_again, bishop_again;
    static Bitboard rook_store[ROOK_STORE_SIZE], bishop_store[BISHOP_STORE_SIZE];
    SparseCandidates rook_candidates, bishop_candidates;
    init_slider_lookup(rook_store, rook_again, ROOK_DELTAS, [](Square s, uint32_t low, uint32_t high) {
        return slider_index(rook_again, s, low, high);
    }, rook_candidates);
    init_slider_lookup(bishop_store, bishop_again, BISHOP_DELTAS, [](Square s, uint32_t low, uint32_t high) {
        return slider_index(bishop_again, s, low, high);
    }, bishop_candidates);
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(rook_again.multiplier[s], RookLookup.multiplier[s]) << s;
        EXPECT_EQ(bishop_again.multiplier[s], BishopLookup.multiplier[s]) << s;
    }
    for (int i = 0; i < ROOK_STORE_SIZE; ++i) ASSERT_EQ(rook_store[i], RookAttackStore[i]) << i;
    for (int i = 0; i < BISHOP_STORE_SIZE; ++i) ASSERT_EQ(bishop_store[i], BishopAttackStore[i]) << i;

    // Both kinds start from the same generator state: their first
    // candidates for a1 are the same, and the generator is not restarted
    // between squares.
    SparseCandidates first, second;
    first.start_square(SQ_A1);
    second.start_square(SQ_A1);
    EXPECT_EQ(first.next(), second.next());
    SmallFastRandom by_hand(KEY_RANDOM_DISCARD);
    const uint64_t a1_candidate = sparse_random(by_hand, BoosterTable[0]);
    SparseCandidates third;
    third.start_square(SQ_A1);
    EXPECT_EQ(third.next(), a1_candidate);
    third.start_square(SQ_A2);
    EXPECT_EQ(third.next(), sparse_random(by_hand, BoosterTable[1]));
}

}  // namespace
