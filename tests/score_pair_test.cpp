/*
 * Checks that two signed values packed into one ScorePair read back unchanged, and that negation,
 * addition and division act on each half separately.
 */
#include <gtest/gtest.h>

#include "core/types.h"

// Packing limits: the halves hold 16-bit signed values.
TEST(ScorePair, ExtremeHalves) {
    EXPECT_EQ(mg_value(make_score(-32768, 32767)), -32768);
    EXPECT_EQ(eg_value(make_score(32767, -32768)), -32768);
    EXPECT_EQ(mg_value(make_score(32767, -32768)), 32767);
}

TEST(ScorePair, HalvesReadBackWithBothSigns) {
    const int cases[][2] = {{0, 0}, {198, 258}, {-198, 258}, {198, -258}, {-198, -258}};
    for (auto& c : cases) {
        ScorePair s = make_score(c[0], c[1]);
        EXPECT_EQ(mg_value(s), c[0]);
        EXPECT_EQ(eg_value(s), c[1]);
        EXPECT_EQ(mg_value(-s), -c[0]);
        EXPECT_EQ(eg_value(-s), -c[1]);
    }
    // Each half truncates toward zero: -7 / 2 gives -3 and -9 / 2 gives -4, where flooring would
    // give -4 and -5.
    EXPECT_EQ(make_score(-7, -9) / 2, make_score(-3, -4));
    EXPECT_EQ(make_score(10, -20) + make_score(-30, 5), make_score(-20, -15));
}
