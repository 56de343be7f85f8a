#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "protocol/output.h"
#include "tests/output_checks.h"

namespace {

TEST(IdentificationLine, BothForms) { expect_identification_lines("6 RC3"); }

// The counters are never reset and nothing else in the program feeds them,
// so this one test walks them through each step.
TEST(DebugCounters, PrintOnlyWhatWasCounted) {
    EXPECT_EQ(debug_counter_text(), "");

    debug_hit(true);
    debug_hit(false);
    debug_hit(false);
    debug_hit_if(false, true);  // not counted
    debug_hit_if(true, false);
    EXPECT_EQ(debug_counter_text(), "Total 4 Hits 1 hit rate (%) 25\n");

    debug_mean(1);
    debug_mean(2);
    debug_mean(-2);
    EXPECT_EQ(debug_counter_text(), "Total 4 Hits 1 hit rate (%) 25\nTotal 3 Mean 0.333333\n");
}

}  // namespace
