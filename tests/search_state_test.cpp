/*
 * Pins down the search's lookup tables and small root-level helpers with exact expected values,
 * without running a search. The reduction and move-count tests share a fixture that fills the
 * global tables once and then only read them. The root-entry tests build short lists by hand,
 * using distinct moves as labels so that reordering can be followed, and the last test checks the
 * stop flags. A deliberate change to the reduction or move-count tables means updating the numbers
 * here.
 */
#include "core/scales.h"
#include "search/search_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SearchTables : public testing::Test {
protected:
    // Runs once before the first test of this fixture. The tables are globals, so the tests must
    // leave them unmodified for one another.
    static void SetUpTestSuite() { init_search_tables(); }

    // Reads only the half with improving = 0; the sample test checks that the other PV half holds
    // the same values.
    static int pv(int d, int m) { return ReductionTable[1][0][d][m]; }
    static int improving(int d, int m) { return ReductionTable[0][1][d][m]; }
    static int not_improving(int d, int m) { return ReductionTable[0][0][d][m]; }
};

TEST_F(SearchTables, ReductionsOfDepthTwo) {
    for (int m = 1; m < 64; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(pv(2, m), 0);
        // ln 2 * ln m / 2.25 + 0.33 reaches one ply at move 9 and rounds to
        // two plies from move 45.
        const int expected = m < 9 ? 0 : m < 45 ? 1 : 2;
        EXPECT_EQ(improving(2, m), expected);
        // The extra ply for a side that is not improving applies only from two plies up: at depth
        // 2, move 44 stays at 1 while move 45 goes from 2 to 3.
        EXPECT_EQ(not_improving(2, m), expected > 1 ? expected + 1 : expected);
    }
}

TEST_F(SearchTables, ReductionsAtSampleDepthsAndMoves) {
    const struct {
        int depth, move, pv, improving, not_improving;
    } cases[] = {
        {63, 63, 6, 8, 9},  // the largest of each kind
        {1, 63, 0, 0, 0},   // ln 1 = 0: no reduction at depth 1
        {63, 1, 0, 0, 0},   // nor for the first move
        {3, 3, 0, 0, 0},
        {4, 4, 0, 1, 1},
        {8, 8, 1, 2, 3},
        {10, 20, 2, 3, 4},
        {20, 40, 4, 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " move " << c.move);
        EXPECT_EQ(pv(c.depth, c.move), c.pv);
        EXPECT_EQ(ReductionTable[1][1][c.depth][c.move], c.pv);
        EXPECT_EQ(improving(c.depth, c.move), c.improving);
        EXPECT_EQ(not_improving(c.depth, c.move), c.not_improving);
    }
}

TEST_F(SearchTables, ReductionTableShape) {
    int largest[3] = {0, 0, 0};
    for (int d = 0; d < 64; ++d)
        for (int m = 0; m < 64; ++m) {
            // Index 0 stands for no real depth or move number, and its cells must be zero in all
            // four tables.
            if (d == 0 || m == 0) {
                for (int node = 0; node < 2; ++node)
                    for (int imp = 0; imp < 2; ++imp) ASSERT_EQ(ReductionTable[node][imp][d][m], 0) << d << " " << m;
                continue;
            }
            // Reductions never fall with depth or move number.
            if (d > 1) {
                ASSERT_GE(improving(d, m), improving(d - 1, m));
            }
            if (m > 1) {
                ASSERT_GE(not_improving(d, m), not_improving(d, m - 1));
            }
            ASSERT_LE(pv(d, m), improving(d, m));
            largest[0] = std::max(largest[0], pv(d, m));
            largest[1] = std::max(largest[1], improving(d, m));
            largest[2] = std::max(largest[2], not_improving(d, m));
        }
    // These maxima equal the sample values at depth 63, move 63, so no cell exceeds that corner.
    EXPECT_EQ(largest[0], 6);
    EXPECT_EQ(largest[1], 8);
    EXPECT_EQ(largest[2], 9);
}

TEST_F(SearchTables, ReductionLookUpClampsDepthAndMoveNumber) {
    EXPECT_EQ(reduction_of(false, false, 200, 250), 9);
    EXPECT_EQ(reduction_of(true, true, 63, 63), 6);
    // Move 100 is read as 63: ln 2 * ln 63 / 2.25 + 0.33 is about 1.61, which rounds to 2. The
    // not-improving table would give 3, so this also checks the order of the two flags.
    EXPECT_EQ(reduction_of(false, true, 2, 100), 2);
}

TEST_F(SearchTables, MoveCountLimits) {
    // The column is the depth, 0 to 15. The improving limit is the higher one at each depth, for
    // example 103 against 147 at depth 15.
    const int not_improving_row[16] = {2, 3, 5, 7, 11, 16, 21, 28, 35, 42, 51, 60, 70, 80, 91, 103};
    const int improving_row[16] = {3, 5, 8, 12, 18, 25, 33, 42, 52, 62, 74, 87, 101, 115, 131, 147};
    for (int d = 0; d < 16; ++d) {
        EXPECT_EQ(MoveCountTable[0][d], not_improving_row[d]) << d;
        EXPECT_EQ(MoveCountTable[1][d], improving_row[d]) << d;
    }
}

TEST(RootEntries, StartWithTheMoveAloneAndNoScore) {
    const RootEntry e(make_move_word(SQ_E2, SQ_E4));
    EXPECT_EQ(e.score, -INFINITE_VALUE);
    EXPECT_EQ(e.previous_score, -INFINITE_VALUE);
    // A fatal check, because the next line indexes the first element.
    ASSERT_EQ(e.line.size(), 1u);
    EXPECT_EQ(e.line[0], make_move_word(SQ_E2, SQ_E4));
}

TEST(RootEntries, SortIsStableByDescendingScoreWithinTheRange) {
    std::vector<RootEntry> entries;
    const Value scores[] = {5, 10, -3, 10, 7, 5, 99};
    for (int i = 0; i < 7; ++i) {
        // Square i to i + 8 gives each entry a unique move, which reveals its original index after
        // sorting.
        entries.emplace_back(make_move_word(Square(i), Square(i + 8)));
        entries.back().score = scores[i];
    }
    // Entry 0 stays; entry 6 is outside the range.
    sort_root_entries(entries, 1, 6);
    // The half-open range 1 to 6 holds 10, -3, 10, 7, 5 and becomes 10, 10, 7, 5, -3; the equal
    // tens keep entry 1 ahead of entry 3.
    const int order[] = {0, 1, 3, 4, 5, 2, 6};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(entries[i].line[0], make_move_word(Square(order[i]), Square(order[i] + 8))) << i;

    sort_root_entries(entries, 0, 100);  // an end past the list means the list's end
    EXPECT_EQ(entries[0].score, 99);
    EXPECT_EQ(entries[1].line[0], make_move_word(Square(1), Square(9)));  // the first 10 stays first
    sort_root_entries(entries, 5, 2);  // an empty range changes nothing
    EXPECT_EQ(entries[0].score, 99);
}

TEST(RootEntries, FindByFirstMove) {
    std::vector<RootEntry> entries;
    entries.emplace_back(make_move_word(SQ_E2, SQ_E4));
    entries.emplace_back(make_move_word(SQ_D2, SQ_D4));
    // A reply in the second entry's line proves that the search compares first moves only: looking
    // for e7e5 must give -1, not 1.
    entries[1].line.push_back(make_move_word(SQ_E7, SQ_E5));
    EXPECT_EQ(find_root_entry(entries, make_move_word(SQ_D2, SQ_D4)), 1);
    EXPECT_EQ(find_root_entry(entries, make_move_word(SQ_E7, SQ_E5)), -1);
    EXPECT_EQ(find_root_entry(entries, MOVE_NONE), -1);
}

TEST(StopFlagsTest, ClearResetsEveryFlag) {
    StopFlags flags;
    // Each flag is raised first, so one that the clearing missed would still read true below.
    set_flag(flags.halt, true);
    set_flag(flags.halt_on_ponderhit, true);
    set_flag(flags.first_root_move, true);
    set_flag(flags.root_failed_low, true);
    clear_stop_flags(flags);
    EXPECT_FALSE(flag_is_set(flags.halt));
    EXPECT_FALSE(flag_is_set(flags.halt_on_ponderhit));
    EXPECT_FALSE(flag_is_set(flags.first_root_move));
    EXPECT_FALSE(flag_is_set(flags.root_failed_low));
}

}  // namespace
