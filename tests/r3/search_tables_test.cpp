// Release 3's search tables: the futility margins, the one-row move-count
// limits and the late-move reductions without an improving dimension.
#include <gtest/gtest.h>

#include "releases/3/search/late_move_tables.h"

namespace {

class R3SearchTables : public testing::Test {
protected:
    static void SetUpTestSuite() { init_search_tables(); }
};

}  // namespace

TEST_F(R3SearchTables, FutilityMarginsAndMoveCountLimits) {
    const int first_column[] = {45, 269, 381, 493, 493, 605, 605, 717, 717, 717, 717, 829, 829, 829, 829};
    for (int d = 1; d <= 15; ++d) {
        EXPECT_EQ(FutilityMargins[d][0], first_column[d - 1]) << d;
        EXPECT_EQ(FutilityMargins[d][63], first_column[d - 1] - 8 * 63) << d;
    }
    for (int m = 0; m < MARGIN_MOVES; ++m) EXPECT_EQ(FutilityMargins[0][m], 0);

    const int limits[] = {3,  3,  4,  5,  7,  9,  12,  15,  19,  23,  28,  33,  39,  45,  52,  59,
                          67, 75, 84, 93, 103, 113, 124, 135, 147, 159, 172, 185, 199, 213, 228, 243};
    for (int d = 0; d < MOVE_LIMIT_DEPTHS; ++d) EXPECT_EQ(MoveCountLimits[d], limits[d]) << d;

    // Predicted depths of seven plies and more are never futile; below one
    // half ply row 1 serves; the move number is capped at 63.
    struct Case {
        Depth depth;
        int moves;
        Value margin;
    };
    const Case cases[] = {{14, 0, 60002}, {20, 5, 60002}, {13, 0, 829}, {0, 0, 45}, {-3, 2, 29}, {3, 100, 381 - 8 * 63}};
    for (const Case& c : cases) EXPECT_EQ(futility_margin_of(c.depth, c.moves), c.margin) << c.depth << " " << c.moves;
}

TEST_F(R3SearchTables, LateMoveReductions) {
    struct Case {
        bool pv;
        int plies;
        int moves;
        int reduction;  // half plies
    };
    // ln(d) ln(m) / 3 for PV nodes, ln(d) ln(m) / 2.25 + 0.33 otherwise;
    // twice the whole value once it reaches one, else nothing.
    const Case cases[] = {
        {true, 1, 63, 0},   {false, 1, 63, 0},  // ln 1 = 0
        {false, 2, 2, 0},                       // 0.54: below one ply
        {false, 3, 3, 0},                       // 0.54 + 0.33 = 0.87
        {false, 3, 4, 2},                       // 0.68 + 0.33 = 1.01
        {true, 3, 3, 0},                        // 0.40
        {true, 10, 10, 3},                      // 1.77
        {false, 10, 10, 5},                     // 2.69
        {true, 63, 63, 11},                     // 5.72
        {false, 63, 63, 15},                    // 7.96
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(LateMoveReductions[c.pv][c.plies][c.moves]), c.reduction) << c.pv << " " << c.plies << " " << c.moves;
    for (int m = 0; m < LMR_MOVES; ++m) EXPECT_EQ(LateMoveReductions[0][0][m], 0);
    // The look-up takes half plies and clamps both indices.
    EXPECT_EQ(late_move_reduction(false, 200, 500), LateMoveReductions[0][63][63]);
    EXPECT_EQ(late_move_reduction(true, 21, 10), LateMoveReductions[1][10][10]);
}
