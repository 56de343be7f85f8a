// A release's option table as "uci" lists it, for the option and session
// tests of every release: one row per option in registration order, the
// check of a registered table against the rows, and the whole "uci" reply
// the rows make.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "protocol/options.h"

struct OptionRow {
    const char* name;
    const char* kind;           // "check", "spin", "string" or "button"
    const char* default_value;  // "" for a button
    int min, max;               // 0 and 0 but for "spin"
    bool has_action;
};

// The table holds exactly the rows, listed in their order (insertion index
// = place), current values at their defaults, a change action where the
// row has one.
inline void check_option_rows(OptionTable& table, std::span<const OptionRow> rows) {
    ASSERT_EQ(table.size(), rows.size());
    unsigned index = 0;
    for (const OptionRow& row : rows) {
        ASSERT_TRUE(table.contains(row.name)) << row.name;
        const EngineOption& option = table[row.name];
        EXPECT_EQ(option.index, index++) << row.name;
        EXPECT_EQ(option.kind, row.kind) << row.name;
        EXPECT_EQ(option.default_value, row.default_value) << row.name;
        EXPECT_EQ(option.current_value, row.default_value) << row.name;
        EXPECT_EQ(option.min, row.min) << row.name;
        EXPECT_EQ(option.max, row.max) << row.name;
        EXPECT_EQ(option.on_change != nullptr, row.has_action) << row.name;
    }
}

// "id name Quarnel <version>", the author line, an empty line, one
// "option name" line per row (no default for a button, the range for a
// spin) and "uciok", each ending with a line end.
inline std::string uci_reply_text(const std::string& version, std::span<const OptionRow> rows) {
    std::string text = "id name Quarnel " + version + "\nid author the Quarnel developers\n\n";
    for (const OptionRow& row : rows) {
        text += std::string("option name ") + row.name + " type " + row.kind;
        if (std::string(row.kind) != "button") text += std::string(" default ") + row.default_value;
        if (std::string(row.kind) == "spin")
            text += " min " + std::to_string(row.min) + " max " + std::to_string(row.max);
        text += '\n';
    }
    return text + "uciok\n";
}
