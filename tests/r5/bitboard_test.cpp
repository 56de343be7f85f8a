// Release 5's bitboard tables: its boosters give release 4's multipliers,
// every lookup gives the attacks of a plain walk, and the lines through and
// between aligned squares come out of the lookups.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/bitboard.h"
#include "core/r4/bitboard.h"
#include "core/slider_lookup.h"
#include "core/small_fast_random.h"
#include "tests/board_snapshot.h"
#include "tests/engine_tables.h"

namespace {

// Release 4's sixteen boosters; its program stores the first eight.
const int RELEASE4_BOOSTERS[BOOSTER_TABLE_SIZE] = {3191, 2184, 1310, 3618, 2091, 1308, 2452, 3996,
                                                   1059, 3608, 605,  3234, 3326, 38,   2029, 3043};

// Both 6-bit rotation fields of a booster turned the other way round.
int complement_rotations(int booster) {
    return ((64 - (booster & 63)) & 63) + 64 * ((64 - ((booster >> 6) & 63)) & 63);
}

// Release 4's candidates, written from its rule: right rotations.
class RightRotatedCandidates final : public MultiplierCandidates {
public:
    void start_square(Square s) override { booster_ = RELEASE4_BOOSTERS[rank_of(s)]; }
    uint64_t next() override {
        const uint64_t r1 = random_.draw(), r2 = random_.draw(), r3 = random_.draw();
        return std::rotr(std::rotr(r1, booster_ & 63) & r2, (booster_ >> 6) & 63) & r3;
    }

private:
    SmallFastRandom random_{KEY_RANDOM_DISCARD};
    int booster_ = 0;
};

// The lookup being built again; its index function reads it rather than
// the program's.
SliderLookup* scratch_target = nullptr;
uint32_t scratch_index(Square s, uint32_t low, uint32_t high) { return slider_index(*scratch_target, s, low, high); }

// One lookup built again into a lookup and a store of the test's own.
struct ScratchLookup {
    SliderLookup lookup{};
    std::unique_ptr<Bitboard[]> store;

    ScratchLookup(int size, const int deltas[4], MultiplierCandidates& candidates) : store(new Bitboard[size]()) {
        scratch_target = &lookup;
        init_slider_lookup(store.get(), lookup, deltas, scratch_index, candidates);
    }
};

class R5Bitboard : public ::testing::Test {
protected:
    void SetUp() override { ensure_engine_tables(); }
};

TEST_F(R5Bitboard, BoostersAreRelease4sTurnedTheOtherWay) {
    for (int i = 0; i < BOOSTER_TABLE_SIZE; ++i) {
        EXPECT_EQ(complement_rotations(RELEASE4_BOOSTERS[i]), BoosterTable[i]) << i;
        EXPECT_EQ(complement_rotations(BoosterTable[i]), RELEASE4_BOOSTERS[i]) << i;
    }
    EXPECT_EQ(complement_rotations(3191), 969);
    EXPECT_EQ(complement_rotations(38), 26);
}

// A left rotation by 64 - n is a right rotation by n: the same candidates
// from the same generator, so the same multipliers and the same layout of
// both stores as release 4's; a second build gives identical tables.
TEST_F(R5Bitboard, MultipliersAndStoresAreRelease4s) {
    struct Kind {
        const char* name;
        SliderLookup* lookup;
        Bitboard* store;
        int size;
        const int* deltas;
    } kinds[] = {
        {"rook", &RookLookup, RookAttackStore, ROOK_STORE_SIZE, ROOK_DELTAS},
        {"bishop", &BishopLookup, BishopAttackStore, BISHOP_STORE_SIZE, BISHOP_DELTAS},
    };
    for (const Kind& k : kinds) {
        RightRotatedCandidates release4;
        const ScratchLookup by_release4(k.size, k.deltas, release4);
        LeftRotatedCandidates release5;
        const ScratchLookup again(k.size, k.deltas, release5);
        for (int s = 0; s < SQUARE_NB; ++s) {
            EXPECT_EQ(by_release4.lookup.multiplier[s], k.lookup->multiplier[s]) << k.name << " " << s;
            EXPECT_EQ(again.lookup.multiplier[s], k.lookup->multiplier[s]) << k.name << " " << s;
            EXPECT_EQ(again.lookup.shift[s], k.lookup->shift[s]);
            EXPECT_EQ(again.lookup.mask[s], k.lookup->mask[s]);
        }
        EXPECT_EQ(std::memcmp(by_release4.store.get(), k.store, sizeof(Bitboard) * k.size), 0) << k.name;
        EXPECT_EQ(std::memcmp(again.store.get(), k.store, sizeof(Bitboard) * k.size), 0) << k.name;
    }
}

TEST_F(R5Bitboard, ShiftsAndStoreRuns) {
    EXPECT_EQ(RookLookup.shift[SQ_A1], 20);
    EXPECT_EQ(RookLookup.shift[SQ_D4], 22);
    EXPECT_EQ(BishopLookup.shift[SQ_A1], 26);
    EXPECT_EQ(BishopLookup.shift[SQ_D4], 23);
    EXPECT_EQ(RookLookup.store[0], RookAttackStore);
    EXPECT_EQ(BishopLookup.store[0], BishopAttackStore);
    for (int s = 0; s < SQUARE_NB - 1; ++s) {
        EXPECT_EQ(RookLookup.store[s + 1] - RookLookup.store[s], 1 << (32 - RookLookup.shift[s]));
        EXPECT_EQ(BishopLookup.store[s + 1] - BishopLookup.store[s], 1 << (32 - BishopLookup.shift[s]));
    }
    EXPECT_EQ(RookLookup.store[63] + (1 << (32 - RookLookup.shift[63])), RookAttackStore + 102400);
    EXPECT_EQ(BishopLookup.store[63] + (1 << (32 - BishopLookup.shift[63])), BishopAttackStore + 5248);
}

// Every square and every occupancy of its relevant squares, plus random
// occupancies of the whole board: the lookup equals a walk that stops at
// the first occupied square.
TEST_F(R5Bitboard, LookupsEqualTheWalk) {
    TestRandom random(5);
    for (int sq = 0; sq < SQUARE_NB; ++sq) {
        const Square s = Square(sq);
        for (Bitboard b = 0;;) {
            ASSERT_EQ(rook_attacks(s, b), ray_attacks(ROOK_DELTAS, s, b)) << sq;
            b = (b - RookLookup.mask[s]) & RookLookup.mask[s];
            if (b == 0) break;
        }
        for (Bitboard b = 0;;) {
            ASSERT_EQ(bishop_attacks(s, b), ray_attacks(BISHOP_DELTAS, s, b)) << sq;
            b = (b - BishopLookup.mask[s]) & BishopLookup.mask[s];
            if (b == 0) break;
        }
        for (int i = 0; i < 64; ++i) {
            const Bitboard occupied = (uint64_t(random.next(1u << 30)) << 34) ^ (uint64_t(random.next(1u << 30)) << 17) ^
                                      random.next(1u << 30);
            ASSERT_EQ(rook_attacks(s, occupied), ray_attacks(ROOK_DELTAS, s, occupied));
            ASSERT_EQ(bishop_attacks(s, occupied), ray_attacks(BISHOP_DELTAS, s, occupied));
            ASSERT_EQ(queen_attacks(s, occupied),
                      ray_attacks(ROOK_DELTAS, s, occupied) | ray_attacks(BISHOP_DELTAS, s, occupied));
        }
    }
}

TEST_F(R5Bitboard, LinesThroughAndBetween) {
    struct Case {
        Square a, b;
        Bitboard line, between;
    } cases[] = {
        {SQ_A1, SQ_H8, 0x8040201008040201ULL, squares_of({SQ_B2, SQ_C3, SQ_D4, SQ_E5, SQ_F6, SQ_G7})},
        {SQ_C2, SQ_B1, squares_of({SQ_B1, SQ_C2, SQ_D3, SQ_E4, SQ_F5, SQ_G6, SQ_H7}), 0},
        {SQ_E1, SQ_E4, FileSet[4], squares_of({SQ_E2, SQ_E3})},
        {SQ_H3, SQ_A3, RankSet[2], squares_of({SQ_B3, SQ_C3, SQ_D3, SQ_E3, SQ_F3, SQ_G3})},
        {SQ_D4, SQ_G1, squares_of({SQ_A7, SQ_B6, SQ_C5, SQ_D4, SQ_E3, SQ_F2, SQ_G1}), squares_of({SQ_E3, SQ_F2})},
        {SQ_A1, SQ_B3, 0, 0},
        {SQ_E4, SQ_E4, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineThrough[c.a][c.b], c.line) << square_name(c.a) << square_name(c.b);
        EXPECT_EQ(LineThrough[c.b][c.a], c.line);
        EXPECT_EQ(SquaresBetween[c.a][c.b], c.between) << square_name(c.a) << square_name(c.b);
        EXPECT_EQ(SquaresBetween[c.b][c.a], c.between);
    }
    // Any two aligned squares: the squares between, walked one step at a
    // time, and a line that holds them and both ends.
    for (int a = 0; a < SQUARE_NB; ++a)
        for (Bitboard targets = EmptyBoardAttacks[QUEEN][a]; targets;) {
            const int b = pop_lowest_bit(targets);
            const int step = (b - a) / KingStepDistance[a][b];
            Bitboard between = 0;
            for (int s = a + step; s != b; s += step) between |= SquareBit[s];
            ASSERT_EQ(SquaresBetween[a][b], between) << a << " " << b;
            ASSERT_EQ(LineThrough[a][b] & (between | SquareBit[a] | SquareBit[b]), between | SquareBit[a] | SquareBit[b]);
        }
}

}  // namespace
