/*
 * Pins the numbers in the search's precomputed tables and the behaviour of its root move list and
 * stop flags. The table tests share a fixture that fills the global tables once, then compare
 * entries with literal values and check that the reduction look-up clamps its arguments before
 * indexing. The root entry and stop flag tests build their own objects and need no tables.
 */
#include "search/r4/search_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tables are globals that the tests only read, so one fill before the first test serves the
// whole suite and the tests can run in any order.
class R4SearchTables : public testing::Test {
protected:
    static void SetUpTestSuite() { init_search_tables(); }
};

// The indexes are PV node, improving, depth in whole plies and move number, while the values are
// half plies. Both improving slots of a PV node must hold the same number. At depth 5, move 20
// gives 4 half plies either way, but move 21 gives 5, which is above two plies, so the node that
// is not improving gets 5 + 2 = 7.
TEST_F(R4SearchTables, ReductionsInHalfPlies) {
    const struct {
        int depth, move;
        int pv, improving, not_improving;
    } cases[] = {
        {63, 63, 11, 15, 17},
        {2, 10, 0, 2, 2},
        {2, 48, 0, 3, 3},
        // Only above two plies does a node that is not improving reduce by a ply more.
        {5, 20, 3, 4, 4},
        {5, 21, 3, 5, 7},
        {10, 20, 4, 6, 8},
        {20, 20, 5, 8, 10},
        {6, 6, 2, 3, 3},
        {3, 3, 0, 0, 0},
        // A first move or a one-ply node is never reduced.
        {1, 63, 0, 0, 0},
        {63, 1, 0, 0, 0},
        {0, 40, 0, 0, 0},
        {40, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " move " << c.move);
        EXPECT_EQ(ReductionTable[1][0][c.depth][c.move], c.pv);
        EXPECT_EQ(ReductionTable[1][1][c.depth][c.move], c.pv);
        EXPECT_EQ(ReductionTable[0][1][c.depth][c.move], c.improving);
        EXPECT_EQ(ReductionTable[0][0][c.depth][c.move], c.not_improving);
    }
}

TEST_F(R4SearchTables, ReductionLookUpTakesWholePliesAndClamps) {
    // Depth is halved and rounded down, then both indexes are held within 0 to 63: 127 half plies
    // read row 63, 400 would be row 200 and also reads 63, and negative depths or move counts read
    // the zero row or column.
    const struct {
        bool pv, improving;
        Depth depth;  // half plies
        int move_count;
        int expected;
    } cases[] = {
        {false, false, 126, 63, 17}, {false, false, 127, 63, 17}, {false, false, 400, 1000, 17},
        {true, true, 126, 63, 11},   {false, true, 4, 10, 2},     {false, true, 5, 10, 2},
        // Depth 3 half plies is one ply: no reduction.
        {false, true, 3, 10, 0},     {false, false, 40, 20, 10},  {false, false, -6, 20, 0},
        {false, false, 40, -3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reduction_of(c.pv, c.improving, c.depth, c.move_count), c.expected)
            << c.pv << c.improving << " depth " << c.depth << " move " << c.move_count;
}

TEST_F(R4SearchTables, FutilityMargins) {
    // Entries start at depth 1, hence the d - 1 below. The margin grows by 112 steps above 45, for
    // example 45 + 2 * 112 = 269 at depth 2.
    const int first_column[] = {45, 269, 381, 493, 493, 605, 605, 717, 717, 717, 717, 829, 829, 829, 829};
    for (int d = 1; d < FUTILITY_DEPTHS; ++d) EXPECT_EQ(FutilityMarginTable[d][0], first_column[d - 1]) << d;
    // Each move already searched takes 8 off.
    EXPECT_EQ(FutilityMarginTable[15][63], 325);
    EXPECT_EQ(FutilityMarginTable[2][10], 189);
    // Margins are not floored at zero: 45 - 8 * 63 = -459.
    EXPECT_EQ(FutilityMarginTable[1][63], -459);
    for (int m = 0; m < FUTILITY_MOVES; ++m) EXPECT_EQ(FutilityMarginTable[0][m], 0) << m;
}

TEST_F(R4SearchTables, MoveCountLimits) {
    const int not_improving[] = {3,  3,  4,  5,  6,  6,  7,  9,  11, 13, 15, 18, 21, 24, 27, 31,
                                 35, 39, 42, 47, 51, 55, 60, 65, 70, 75, 81, 87, 92, 98, 104, 111};
    const int improving[] = {3,  4,  5,  6,  8,  10, 12, 15, 18,  21,  25,  29,  33,  37,  42,  47,
                             52, 57, 62, 68, 74, 81, 87, 94, 101, 108, 115, 123, 131, 139, 147, 156};
    // The first index is the improving flag, and an improving node allows at least as many moves:
    // at index 10 the limits are 15 and 25.
    for (int d = 0; d < MOVE_COUNT_DEPTHS; ++d) {
        EXPECT_EQ(MoveCountTable[0][d], not_improving[d]) << d;
        EXPECT_EQ(MoveCountTable[1][d], improving[d]) << d;
    }
}

TEST(R4RootEntry, LinesEndWithNoMoveAndScoresStartBelowEveryValue) {
    const Move e2e4 = make_move_word(SQ_E2, SQ_E4);
    const RootEntry entry(e2e4);
    EXPECT_EQ(entry.line, (std::vector<Move>{e2e4, MOVE_NONE}));
    EXPECT_EQ(entry.score, -30001);
    EXPECT_EQ(entry.previous_score, -30001);

    // The entry a search without legal moves reports.
    const RootEntry none;
    EXPECT_EQ(none.line, (std::vector<Move>{MOVE_NONE, MOVE_NONE}));
    EXPECT_EQ(none.score, -INFINITE_VALUE);
}

TEST(R4RootEntry, SortingIsStableAndFindingReadsTheFirstMove) {
    std::vector<RootEntry> entries;
    const int scores[] = {5, 9, 5, -30001, 9, 7};
    for (int i = 0; i < 6; ++i) {
        entries.emplace_back(make_move_word(Square(SQ_A2 + i), Square(SQ_A3 + i)));
        entries.back().score = scores[i];
    }
    // Sorting from index 1 leaves a2 in front although its score is only 5. Behind it b2 stays
    // ahead of e2, both with 9, because equal scores keep their order.
    sort_root_entries(entries, 1, entries.size());
    std::vector<Square> order;
    for (const RootEntry& e : entries) order.push_back(move_from(e.line[0]));
    EXPECT_EQ(order, (std::vector<Square>{SQ_A2, SQ_B2, SQ_E2, SQ_F2, SQ_C2, SQ_D2}));

    EXPECT_EQ(find_root_entry(entries, make_move_word(SQ_F2, SQ_F3)), 3);
    // The whole move has to match, not just its origin square.
    EXPECT_EQ(find_root_entry(entries, make_move_word(SQ_F2, SQ_F4)), -1);
    // The closing MOVE_NONE of a line is not a root move.
    EXPECT_EQ(find_root_entry(entries, MOVE_NONE), -1);
}

TEST(R4StopFlags, ClearingResetsAllFour) {
    StopFlags flags;
    // Raising every flag first means that one missed by the clearing would still read true below.
    for (std::atomic<bool>* f : {&flags.halt_on_ponderhit, &flags.first_root_move, &flags.halt, &flags.root_failed_low})
        set_flag(*f, true);
    clear_stop_flags(flags);
    EXPECT_FALSE(flag_is_set(flags.halt_on_ponderhit));
    EXPECT_FALSE(flag_is_set(flags.first_root_move));
    EXPECT_FALSE(flag_is_set(flags.halt));
    EXPECT_FALSE(flag_is_set(flags.root_failed_low));
}

}  // namespace
