/*
 * Checks the bit scans, the precomputed square-set tables, the ray walk, the shifts, the text
 * picture and the random generator. Squares serve as bit numbers, a1 being 0 and h8 being 63, so a
 * rank is eight neighbouring bits and a file is every eighth bit. The fixture calls
 * ensure_core_tables before each test, because the expectations read global tables. Several tests
 * pair hand-picked edge squares with a loop over the whole board that checks a general property.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "core/bitboard.h"
#include "tests/bitboard_support.h"
#include "tests/board_support.h"

namespace {

class BitboardTest : public ::testing::Test {
protected:
    void SetUp() override { ensure_core_tables(); }
};

// H4 is bit 31 and a5 is bit 32, so these sets lie on either side of the seam between the two
// 32-bit halves. Their pair must give 31 and 32, which fails if a scan picks the wrong half. No
// case is empty, since an empty set has no lowest or highest bit.
TEST_F(BitboardTest, BitScansOnEdgeSets) {
    struct Case {
        Bitboard set;
        int lowest, highest;
    } cases[] = {
        {square_set({SQ_H8}), 63, 63},
        {square_set({SQ_A1}), 0, 0},
        {square_set({SQ_A1, SQ_H8}), 0, 63},
        {square_set({SQ_A5}), 32, 32},
        {square_set({SQ_H4}), 31, 31},
        {square_set({SQ_H4, SQ_A5}), 31, 32},
        {~0ULL, 0, 63},
        {0x00FF000000000000ULL, 48, 55},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lowest_bit(c.set), c.lowest) << std::hex << c.set;
        EXPECT_EQ(highest_bit(c.set), c.highest) << std::hex << c.set;
    }
}

TEST_F(BitboardTest, BitScansAgreeWithCountingZeros) {
    // Every single bit and every pair of bits covers all the folds and all
    // the byte/half branches of the scans.
    for (int a = 0; a < 64; ++a)
        for (int b = a; b < 64; ++b) {
            const Bitboard set = (1ULL << a) | (1ULL << b);
            ASSERT_EQ(lowest_bit(set), a);
            ASSERT_EQ(highest_bit(set), b);
        }
    // The fixed seed repeats the same 10000 sets on each run, so a failure can be reproduced.
    ShiftMultiplyRandom random(12345);
    for (int i = 0; i < 10000; ++i) {
        // The shift binds tighter than the |, so bit i modulo 64 is forced on. The set is then
        // never empty: for 0, std::countr_zero gives 64 and 63 - std::countl_zero gives -1, and
        // neither is a square.
        const Bitboard set = random.draw() | 1ULL << (i & 63);
        ASSERT_EQ(lowest_bit(set), std::countr_zero(set));
        ASSERT_EQ(highest_bit(set), 63 - std::countl_zero(set));
        ASSERT_EQ(popcount(set), std::popcount(set));
    }
}

TEST_F(BitboardTest, LowBitIndexIsAPermutation) {
    Bitboard seen = 0;
    // Sixty-four entries can set at most 64 different bits, so a full board proves that no index
    // is missing and none occurs twice.
    for (int i = 0; i < 64; ++i) seen |= 1ULL << LowBitIndex[i];
    EXPECT_EQ(seen, ~0ULL);
    // A zero byte gives 0, the same answer as byte 1, so the table alone cannot tell an empty byte
    // from one with bit 0 set.
    EXPECT_EQ(HighBitOfByte[0], 0);
    EXPECT_EQ(HighBitOfByte[1], 0);
    EXPECT_EQ(HighBitOfByte[255], 7);
    EXPECT_EQ(HighBitOfByte[0x80], 7);
    EXPECT_EQ(HighBitOfByte[0x7F], 6);
}

TEST_F(BitboardTest, FilesRanksAndPawnFronts) {
    EXPECT_EQ(FileSet[0], 0x0101010101010101ULL);
    EXPECT_EQ(FileSet[7], 0x8080808080808080ULL);
    EXPECT_EQ(RankSet[0], 0xFFULL);
    EXPECT_EQ(RankSet[7], 0xFF00000000000000ULL);
    // Edge files have a single neighbour; the set must not wrap round from the a-file to the
    // h-file.
    EXPECT_EQ(NeighbourFiles[0], FileSet[1]);
    EXPECT_EQ(NeighbourFiles[7], FileSet[6]);
    EXPECT_EQ(NeighbourFiles[3], FileSet[2] | FileSet[4]);

    // "Ahead" follows the colour's pawn direction and leaves out the rank itself, so White has
    // nothing ahead of rank index 7 and Black nothing ahead of index 0.
    EXPECT_EQ(AheadOfRank[WHITE][7], 0u);
    EXPECT_EQ(AheadOfRank[BLACK][0], 0u);
    EXPECT_EQ(AheadOfRank[WHITE][0], ~RankSet[0]);
    EXPECT_EQ(AheadOfRank[BLACK][7], ~RankSet[7]);
    EXPECT_EQ(AheadOfRank[WHITE][3], RankSet[4] | RankSet[5] | RankSet[6] | RankSet[7]);
    EXPECT_EQ(AheadOfRank[BLACK][3], RankSet[0] | RankSet[1] | RankSet[2]);

    for (int f = 0; f < 8; ++f) {
        const Square white_last = make_square(f, 7), black_last = make_square(f, 0);
        // The OR of the three sets is 0 only when each of them is empty, so one check covers them
        // all.
        EXPECT_EQ(FileAhead[WHITE][white_last] | PawnSpanAhead[WHITE][white_last] | PasserZone[WHITE][white_last], 0u);
        EXPECT_EQ(FileAhead[BLACK][black_last] | PawnSpanAhead[BLACK][black_last] | PasserZone[BLACK][black_last], 0u);
    }
    // The span holds only the neighbouring files, here b3 to b8, while FileAhead holds the pawn's
    // own file. PasserZone joins both, as the h3 case below shows with h2, h1, g2 and g1.
    EXPECT_EQ(PawnSpanAhead[WHITE][SQ_A2], FileSet[1] & ~(RankSet[0] | RankSet[1]));
    EXPECT_EQ(FileAhead[WHITE][SQ_E4], square_set({SQ_E5, SQ_E6, SQ_E7, SQ_E8}));
    EXPECT_EQ(FileAhead[BLACK][SQ_E4], square_set({SQ_E3, SQ_E2, SQ_E1}));
    EXPECT_EQ(PasserZone[BLACK][SQ_H3], square_set({SQ_H2, SQ_H1, SQ_G2, SQ_G1}));
}

// Pawn rows depend on colour and hold captures only, so they are empty on the last rank. Bishop,
// queen and NO_PIECE rows must be empty too, because this table serves only pieces whose reach
// does not depend on blockers.
TEST_F(BitboardTest, LeaperAttacksAtTheEdges) {
    struct Case {
        Piece piece;
        Square from;
        Bitboard expected;
    } cases[] = {
        {W_PAWN, SQ_H2, square_set({SQ_G3})},
        {W_PAWN, SQ_A2, square_set({SQ_B3})},
        {W_PAWN, SQ_E8, 0},
        {B_PAWN, SQ_E1, 0},
        {B_PAWN, SQ_A7, square_set({SQ_B6})},
        {B_PAWN, SQ_E5, square_set({SQ_D4, SQ_F4})},
        {W_KNIGHT, SQ_A1, square_set({SQ_B3, SQ_C2})},
        {B_KNIGHT, SQ_A1, square_set({SQ_B3, SQ_C2})},
        {W_KNIGHT, SQ_H8, square_set({SQ_G6, SQ_F7})},
        {W_KING, SQ_A1, square_set({SQ_A2, SQ_B1, SQ_B2})},
        {B_KING, SQ_H5, square_set({SQ_H6, SQ_G6, SQ_G5, SQ_G4, SQ_H4})},
        {W_BISHOP, SQ_D4, 0},
        {B_QUEEN, SQ_D4, 0},
        {NO_PIECE, SQ_D4, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LeaperAttacks[c.piece][c.from], c.expected) << c.piece << " " << c.from;
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(popcount(LeaperAttacks[W_KNIGHT][s]), popcount(LeaperAttacks[B_KNIGHT][s]));
        // A king in a corner reaches three squares, the fewest of any square.
        EXPECT_GE(popcount(LeaperAttacks[W_KING][s]), 3);
    }
}

TEST_F(BitboardTest, DistancesAndRings) {
    EXPECT_EQ(KingStepDistance[SQ_A1][SQ_H8], 7);
    EXPECT_EQ(KingStepDistance[SQ_E4][SQ_E4], 0);
    EXPECT_EQ(KingStepDistance[SQ_B1][SQ_C3], 2);
    // Ring index d holds the squares at king distance d + 1. Index 6 from a1 is therefore distance
    // 7: the h-file and the eighth rank, 8 + 8 squares less the shared h8, which makes 15.
    EXPECT_EQ(DistanceRing[SQ_A1][6], FileSet[7] | RankSet[7]);
    EXPECT_EQ(popcount(DistanceRing[SQ_A1][6]), 15);
    EXPECT_EQ(DistanceRing[SQ_E4][0], LeaperAttacks[W_KING][SQ_E4]);
    for (int s = 0; s < 64; ++s) {
        // Index 7 would mean distance 8, which no two squares on the board have.
        EXPECT_EQ(DistanceRing[s][7], 0u);
        Bitboard all = 1ULL << s;
        for (int d = 0; d < 7; ++d) {
            // Tested before the ring is merged, this shows that the rings are disjoint and leave
            // out the centre. With the full board after the loop, each square belongs to exactly
            // one distance.
            EXPECT_EQ(all & DistanceRing[s][d], 0u);
            all |= DistanceRing[s][d];
        }
        EXPECT_EQ(all, ~0ULL);
    }
}

TEST_F(BitboardTest, LinesAndBetween) {
    const Bitboard long_diagonal = 0x8040201008040201ULL;
    // A line runs on to both board edges and includes its two squares, while SquaresBetween leaves
    // both ends out. Pairs that share no rank, file or diagonal, such as a1 and b3, give 0 in both
    // tables.
    EXPECT_EQ(LineThrough[SQ_A1][SQ_C3], long_diagonal);
    EXPECT_EQ(LineThrough[SQ_C3][SQ_A1], long_diagonal);
    EXPECT_EQ(SquaresBetween[SQ_A1][SQ_C3], square_set({SQ_B2}));
    EXPECT_EQ(SquaresBetween[SQ_A1][SQ_B2], 0u);
    EXPECT_EQ(LineThrough[SQ_A1][SQ_B3], 0u);
    EXPECT_EQ(SquaresBetween[SQ_A1][SQ_B3], 0u);
    EXPECT_EQ(LineThrough[SQ_D4][SQ_D4], 0u);
    EXPECT_EQ(LineThrough[SQ_B1][SQ_G1], RankSet[0]);
    EXPECT_EQ(SquaresBetween[SQ_E1][SQ_E8], FileSet[4] & ~(RankSet[0] | RankSet[7]));
    EXPECT_EQ(LineThrough[SQ_H1][SQ_B7], square_set({SQ_H1, SQ_G2, SQ_F3, SQ_E4, SQ_D5, SQ_C6, SQ_B7, SQ_A8}));
    for (int a = 0; a < 64; ++a)
        for (int b = 0; b < 64; ++b) {
            EXPECT_EQ(LineThrough[a][b], LineThrough[b][a]);
            EXPECT_EQ(SquaresBetween[a][b], SquaresBetween[b][a]);
            if (SquaresBetween[a][b]) {
                EXPECT_EQ(SquaresBetween[a][b] & ~LineThrough[a][b], 0u);
            }
            if (LineThrough[a][b]) {
                // A king needs one step more than there are squares between: a1 to c3 is distance
                // 2 with only b2 between. The guard leaves out unaligned pairs, where this does
                // not hold.
                EXPECT_EQ(popcount(SquaresBetween[a][b]), KingStepDistance[a][b] - 1);
            }
        }
}

TEST_F(BitboardTest, RayWalkStopsAtFirstBlocker) {
    const Bitboard rook = ray_attacks(ROOK_DELTAS, SQ_A1, square_set({SQ_A4}));
    EXPECT_EQ(rook, square_set({SQ_A2, SQ_A3, SQ_A4}) | (RankSet[0] & ~square_set({SQ_A1})));
    // The walk starts one step away from the origin, so a piece standing on the origin itself must
    // not change the result.
    EXPECT_EQ(ray_attacks(ROOK_DELTAS, SQ_A1, square_set({SQ_A4, SQ_A1})), rook);
    EXPECT_EQ(ray_attacks(BISHOP_DELTAS, SQ_H1, 0), square_set({SQ_G2, SQ_F3, SQ_E4, SQ_D5, SQ_C6, SQ_B7, SQ_A8}));
    // Each ray includes its first blocker and then ends: e5 and c3 stop at once, c5 leads on to
    // b6, and the open ray runs to g1.
    EXPECT_EQ(ray_attacks(BISHOP_DELTAS, SQ_D4, square_set({SQ_E5, SQ_C3, SQ_B6})),
              square_set({SQ_E5, SQ_C3, SQ_C5, SQ_B6, SQ_E3, SQ_F2, SQ_G1}));
    EXPECT_EQ(EmptyBoardAttacks[QUEEN][SQ_D4], EmptyBoardAttacks[ROOK][SQ_D4] | EmptyBoardAttacks[BISHOP][SQ_D4]);
    EXPECT_EQ(popcount(EmptyBoardAttacks[ROOK][SQ_D4]), 14);
    EXPECT_EQ(popcount(EmptyBoardAttacks[BISHOP][SQ_D4]), 13);
    EXPECT_EQ(EmptyBoardAttacks[KNIGHT][SQ_D4] | EmptyBoardAttacks[KING][SQ_D4] | EmptyBoardAttacks[PAWN][SQ_D4], 0u);
}

// A step of 9 goes up one rank and one file to the right. Unmasked, it would carry h1 (7) to a3
// (16), so squares leaving the h-file or the a-file sideways must be dropped. A legal step keeps
// its square: e4 (28) plus 9 is f5 (37).
TEST_F(BitboardTest, ShiftsDropWrappedSquares) {
    EXPECT_EQ(shift_bits<9>(FileSet[7]), 0u);
    EXPECT_EQ(shift_bits<7>(FileSet[0]), 0u);
    EXPECT_EQ(shift_bits<-7>(FileSet[7]), 0u);
    EXPECT_EQ(shift_bits<-9>(FileSet[0]), 0u);
    EXPECT_EQ(shift_bits<8>(RankSet[7]), 0u);
    EXPECT_EQ(shift_bits<-8>(RankSet[0]), 0u);
    EXPECT_EQ(shift_bits<9>(square_set({SQ_E4})), square_set({SQ_F5}));
    EXPECT_EQ(shift_bits<-7>(square_set({SQ_E4})), square_set({SQ_F3}));
    EXPECT_EQ(shift_bits<16>(square_set({SQ_E2})), square_set({SQ_E4}));
}

TEST_F(BitboardTest, DiagramPicturesTheSet) {
    const std::string rule = "+---+---+---+---+---+---+---+---+\n";
    std::string empty = rule;
    for (int r = 0; r < 8; ++r) empty += "|   |   |   |   |   |   |   |   |\n" + rule;
    EXPECT_EQ(bitboard_diagram(0), empty);

    const std::string corners = bitboard_diagram(square_set({SQ_A1, SQ_H8}));
    // A rule and a row are both 34 characters long with their newline, so the top row, rank 8,
    // starts right after the first rule. The bottom row starts two such lengths before the end,
    // ahead of the closing rule.
    EXPECT_EQ(corners.substr(rule.size(), 34), "|   |   |   |   |   |   |   | X |\n");
    EXPECT_EQ(corners.substr(corners.size() - 2 * rule.size(), 34), "| X |   |   |   |   |   |   |   |\n");
}

TEST_F(BitboardTest, GeneratorSequenceIsFixed) {
    // The state steps by xor-shifts and only the multiplied value leaves.
    ShiftMultiplyRandom a(1070372), b(1070372);
    // The test keeps its own copy of the state and never feeds the product back into it. The seed
    // must not be 0, since xor-shifts would leave the state at 0 for good.
    uint64_t state = 1070372;
    for (int i = 0; i < 100; ++i) {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const uint64_t expected = state * 0x2545F4914F6CDD1DULL;
        ASSERT_EQ(a.draw(), expected);
        ASSERT_EQ(b.draw(), expected);
    }
}

}  // namespace
