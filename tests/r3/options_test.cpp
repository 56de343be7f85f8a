// Release 3's option table for injected processor counts: the whole "uci"
// reply byte for byte, the thread defaults, the ranges and the change
// actions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/r4/option_actions.h"
#include "protocol/release_options.h"
#include "tests/output_checks.h"
#include "tests/r3/uci_reply.h"

namespace {

// The "uci" reply as the command loop writes it, for a table.
std::string uci_reply(const OptionTable& table) {
    std::ostringstream text;
    // These breaks are part of what the test compares: one ends the id line, one comes before
    // "uciok" and one after it. print_options hands back a stream, so the closing line can be
    // chained to it.
    text << "id name " << identification_line(true) << "\n";
    print_options(text, table) << "\nuciok\n";
    return text.str();
}

// Each row gives a processor count, then the thread default and the Min Split Depth default
// expected for it. The thread count follows the processors within 1 to 64, so 0 gives 1 and 200
// gives 64. The split depth steps from 4 to 7 between 7 and 8 processors.
TEST(R3Options, UciReplyForEachProcessorCount) {
    const struct {
        unsigned processors;
        int threads;
        int min_split_depth;
    } cases[] = {
        {1, 1, 4}, {7, 7, 4}, {8, 8, 7}, {64, 64, 7}, {200, 64, 7},
        {0, 1, 4},  // unknown: one thread, never below the option's minimum
        {4, 4, 4},  {100, 64, 7},
    };
    for (const auto& c : cases) {
        // A new table for each row, so that the counts of 30 start from an empty one.
        OptionTable table;
        register_options_for_processors(table, c.processors);
        EXPECT_EQ(table.size(), 30u) << c.processors;
        EXPECT_EQ(table.next_index, 30u) << c.processors;
        EXPECT_EQ(uci_reply(table), expected_uci_reply(c.threads, c.min_split_depth)) << c.processors;
        // The default is checked twice: as computed from the processor count, and as read back
        // from the text stored in the table.
        EXPECT_EQ(default_thread_count(c.processors), c.threads) << c.processors;
        EXPECT_EQ(option_as_int(table["Threads"]), c.threads) << c.processors;
    }
}

TEST(R3Options, IdentificationLine) { expect_identification_lines("3"); }

TEST(R3Options, Release4NamesAreNotOptions) {
    OptionTable table;
    register_options_for_processors(table, 4);
    for (const char* name : {"Write Debug Log", "Write Search Log", "Idle Threads Sleep", "Mobility (Midgame)",
                             "Passed Pawns (Midgame)", "Pawn Structure (Midgame)", "Pawn Structure (Endgame)"})
        EXPECT_FALSE(table.contains(name)) << name;
    // Names compare without regard to case.
    for (const char* name : {"use debug log", "MOBILITY (MIDDLE GAME)", "use sleeping threads"})
        EXPECT_TRUE(table.contains(name)) << name;
}

// Refused values change nothing and run no action, so they can be tried on
// options that have one.
TEST(R3Options, RangesRefuseValues) {
    // With 8 processors Threads starts at 8 and Min Split Depth at 7. None of the texts refused
    // for them equals its default, so a value wrongly accepted would show as a change.
    OptionTable table;
    register_options_for_processors(table, 8);
    const struct {
        const char* name;
        const char* text;
    } refused[] = {
        {"Min Split Depth", "3"}, {"Min Split Depth", "0"},     {"Min Split Depth", "13"}, {"Threads", "0"},
        {"Threads", "65"},        {"Hash", "8193"},             {"Hash", "0"},             {"Use Debug Log", "1"},
        {"Use Sleeping Threads", "yes"}, {"Mobility (Middle Game)", "201"}, {"Passed Pawns (Middle Game)", "-1"},
    };
    for (const auto& c : refused) {
        // A copy, not a reference: the assignment works on this same entry, and a reference would
        // compare the value with itself.
        const std::string before = table[c.name].current_value;
        assign_option_value(table[c.name], c.text);
        EXPECT_EQ(table[c.name].current_value, before) << c.name << " = " << c.text;
    }
    // These values are accepted, so the options are chosen from those without a change action.
    for (const auto& [name, text] : {std::pair{"Use Sleeping Threads", "true"}, std::pair{"Use Search Log", "true"},
                                      std::pair{"Contempt Factor", "-50"}, std::pair{"Skill Level", "0"}}) {
        assign_option_value(table[name], text);
        EXPECT_EQ(table[name].current_value, text) << name;
    }
}

TEST(R3Options, ChangeActions) {
    OptionTable table;
    register_options_for_processors(table, 2);
    // Only the function pointers are compared, so no action runs here.
    EXPECT_EQ(table["Use Debug Log"].on_change, &on_change_io_log);
    for (const char* name : {"Min Split Depth", "Max Threads per Split Point", "Threads"})
        EXPECT_EQ(table[name].on_change, &on_change_threads) << name;
    for (const char* name : {"Mobility (Middle Game)", "Mobility (Endgame)", "Passed Pawns (Middle Game)",
                             "Passed Pawns (Endgame)", "Space", "Aggressiveness", "Cowardice", "UCI_AnalyseMode"})
        EXPECT_EQ(table[name].on_change, &on_change_eval_weights) << name;
    EXPECT_EQ(table["Hash"].on_change, &on_change_hash_size);
    EXPECT_EQ(table["Clear Hash"].on_change, &on_change_clear_hash);
    // The 14 options named above have an action; with these 16 they make up the table's 30, so an
    // action added to another option fails here.
    int without_action = 0;
    for (const auto& entry : table.entries) without_action += entry.second.on_change == nullptr;
    EXPECT_EQ(without_action, 16);
}

}  // namespace
