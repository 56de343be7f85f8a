// The bound every release's evaluation holds its static value in, and the
// margin beside it.
#include <gtest/gtest.h>

#include "core/static_value_limit.h"

TEST(StaticValueLimit, ValueStopsAtEitherSide) {
    const struct { Value v, bounded; } cases[] = {
        {0, 0}, {999, 999}, {1000, 1000}, {1001, 1000}, {40000, 1000},
        {-999, -999}, {-1000, -1000}, {-1001, -1000}, {-40000, -1000},
    };
    for (const auto& c : cases) EXPECT_EQ(bounded_static_value(c.v, 1000), c.bounded) << c.v;
}

// The margin is cut only as far as value and margin together would pass
// the limit; below the value, where the search never adds it, it stays.
TEST(StaticValueLimit, MarginKeepsValueAndMarginInside) {
    const struct { Value v, margin, bounded, bounded_margin; } cases[] = {
        {0, 300, 0, 300},     {700, 300, 700, 300},  {800, 300, 800, 200},
        {1500, 300, 1000, 0}, {-1500, 300, -1000, 300}, {-800, 0, -800, 0},
    };
    for (const auto& c : cases) {
        Value margin = c.margin;
        EXPECT_EQ(bounded_static_value(c.v, margin, 1000), c.bounded) << c.v << " " << c.margin;
        EXPECT_EQ(margin, c.bounded_margin) << c.v << " " << c.margin;
    }
}

TEST(StaticValueLimit, TwoQueensInsideTheMateBound) {
    EXPECT_EQ(static_value_limit(29900), 29899 - 2 * QUEEN_VALUE_EG);
    EXPECT_EQ(static_value_limit(31872), 31871 - 2 * QUEEN_VALUE_EG);
}
