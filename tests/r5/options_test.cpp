// Release 5's option table row by row, and the change action of "Hash",
// which hands the size on in 64 bits.
#include <gtest/gtest.h>

#include <string>

#include "protocol/options.h"
#include "search/hash_table.h"
#include "tests/r5/option_rows.h"

namespace {

TEST(R5Options, TableRows) {
    OptionTable table;
    register_options(table);
    check_option_rows(table, R5_OPTIONS);
    EXPECT_EQ(table["Write Debug Log"].on_change, &on_change_io_log);
    for (const char* gone : {"Max Threads per Split Point", "Idle Threads Sleep", "UCI_AnalyseMode"})
        EXPECT_FALSE(table.contains(gone)) << gone;
}

TEST(R5Options, HashResizesTheTable) {
    OptionTable table;
    register_options(table);
    EngineOption& hash = table["Hash"];
    assign_option_value(hash, "1");
    EXPECT_EQ(transposition_table.mask, 4u * 16384 - 4);
    assign_option_value(hash, "32");
    const HashEntry* const at_32 = transposition_table.entries;
    EXPECT_EQ(transposition_table.mask, 4u * 524288 - 4);
    // The same bucket count keeps the table.
    assign_option_value(hash, "48");
    EXPECT_EQ(transposition_table.entries, at_32);
    EXPECT_EQ(option_as_int(hash), 48);
    // Beyond the range: refused, nothing resized.
    for (const char* refused : {"16385", "0", "-1", "", "many"}) {
        assign_option_value(hash, refused);
        EXPECT_EQ(option_as_int(hash), 48) << refused;
        EXPECT_EQ(transposition_table.entries, at_32) << refused;
    }
    hash_release(transposition_table);
}

}  // namespace
