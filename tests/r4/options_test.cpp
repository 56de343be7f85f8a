// Release 4's option table, the assignment rules as "setoption" applies
// them, and the identification line and debug counters of the release.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/r4/uci.h"
#include "tests/output_checks.h"

namespace {

TEST(R4Options, TableInRegistrationOrder) {
    OptionTable table;
    register_options(table);
    EXPECT_EQ(table.size(), 32u);
    EXPECT_EQ(table.next_index, 32u);
    // Indices follow registration; the listing walks them in that order.
    const char* const names[] = {"Write Debug Log", "Search Log Filename", "Contempt Factor", "Cowardice",
                                 "Min Split Depth", "Hash", "Clear Hash", "UCI_Chess960", "UCI_AnalyseMode"};
    const unsigned indices[] = {0, 2, 5, 14, 15, 19, 20, 30, 31};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(table[names[i]].index, indices[i]) << names[i];

    // Only the options that rebuild something have a change action.
    for (const char* name : {"Write Search Log", "Search Log Filename", "Book File", "Best Book Move",
                             "Contempt Factor", "Idle Threads Sleep", "Ponder", "OwnBook", "MultiPV", "Skill Level",
                             "Emergency Move Horizon", "Emergency Base Time", "Emergency Move Time",
                             "Minimum Thinking Time", "Slow Mover", "UCI_Chess960"})
        EXPECT_EQ(table[name].on_change, nullptr) << name;
    for (const char* name : {"Write Debug Log", "Mobility (Midgame)", "Mobility (Endgame)",
                             "Pawn Structure (Midgame)", "Pawn Structure (Endgame)", "Passed Pawns (Midgame)",
                             "Passed Pawns (Endgame)", "Space", "Aggressiveness", "Cowardice", "Min Split Depth",
                             "Max Threads per Split Point", "Threads", "Hash", "Clear Hash", "UCI_AnalyseMode"})
        EXPECT_NE(table[name].on_change, nullptr) << name;
    // One action per kind of rebuild: the weight options and analysis mode
    // share one, the three thread options another.
    EXPECT_EQ(table["Space"].on_change, table["UCI_AnalyseMode"].on_change);
    EXPECT_EQ(table["Threads"].on_change, table["Max Threads per Split Point"].on_change);
    EXPECT_EQ(table["Threads"].on_change, table["Min Split Depth"].on_change);
    EXPECT_NE(table["Hash"].on_change, table["Clear Hash"].on_change);
    EXPECT_EQ(table["Write Debug Log"].on_change, &on_change_io_log);
}

// Refused values never reach a change action, so they can be tried on the
// options that have one.
TEST(R4Options, RangesAndKindsRefuseValues) {
    OptionTable table;
    register_options(table);
    const struct {
        const char* name;
        const char* text;
    } refused[] = {
        {"Hash", "0"},          {"Hash", "8193"},        {"Hash", "-1"},         {"Hash", ""},
        {"Threads", "0"},       {"Threads", "65"},       {"Min Split Depth", "13"},
        {"Max Threads per Split Point", "3"},            {"Max Threads per Split Point", "9"},
        {"Contempt Factor", "51"},                       {"Contempt Factor", "-51"},
        {"Mobility (Midgame)", "201"},                   {"Cowardice", "-1"},    {"Hash", "abc1"},
        {"Slow Mover", "9"},    {"Emergency Base Time", "30001"},                {"Emergency Move Horizon", "51"},
        {"UCI_AnalyseMode", "True"},                     {"UCI_AnalyseMode", "1"}, {"Write Debug Log", "yes"},
        {"Book File", ""},      {"Search Log Filename", ""},
    };
    for (const auto& c : refused) {
        const std::string before = table[c.name].current_value;
        assign_option_value(table[c.name], c.text);
        EXPECT_EQ(table[c.name].current_value, before) << c.name << " = '" << c.text << "'";
    }
    const struct {
        const char* name;
        const char* text;
        int as_int;
    } accepted[] = {
        {"Contempt Factor", "-50", -50}, {"Contempt Factor", "50", 50}, {"MultiPV", "500", 500},
        {"Skill Level", "0", 0},         {"Slow Mover", "10", 10},      {"Emergency Base Time", "30000", 30000},
        {"Ponder", "false", 0},          {"OwnBook", "true", 1},        {"UCI_Chess960", "true", 1},
        {"Emergency Move Time", "5000x", 5000},
    };
    for (const auto& c : accepted) {
        assign_option_value(table[c.name], c.text);
        EXPECT_EQ(table[c.name].current_value, c.text) << c.name;
        EXPECT_EQ(option_as_int(table[c.name]), c.as_int) << c.name;
    }
}

// "setoption" on the process table: names without regard to case, the
// words of name and value joined by single blanks.
TEST(R4Options, SetoptionJoinsWordsAndIgnoresCase) {
    if (Options.size() == 0) register_options(Options);
    const struct {
        const char* line;
        const char* name;
        const char* value;
    } cases[] = {
        {"name Book File value my   book  file.bin", "Book File", "my book file.bin"},
        {"name  book   FILE   value  other.bin  ", "Book File", "other.bin"},
        {"name Book File value", "Book File", "other.bin"},  // an empty value is refused
        {"word search log filename value logs/a b.txt", "Search Log Filename", "logs/a b.txt"},
        {"name MULTIPV value 3", "MultiPV", "3"},
        {"name multipv value 501", "MultiPV", "3"},
        {"name Skill Level value 7 levels", "Skill Level", "7 levels"},
        {"name ponder value False", "Ponder", "true"},
    };
    for (const auto& c : cases) {
        std::istringstream words(c.line);
        handle_setoption(words);
        EXPECT_EQ(option_as_text(c.name), c.value) << c.line;
    }
    EXPECT_EQ(option_as_int("Skill Level"), 7);
    EXPECT_EQ(option_as_int("MultiPV"), 3);
}

TEST(R4IdentificationLine, BothForms) { expect_identification_lines("4"); }

// The mean is divided in single precision with the sum read as unsigned:
// a negative sum shows as a huge mean.
TEST(R4DebugCounters, MeanInSinglePrecision) {
    EXPECT_EQ(debug_counter_text(), "");
    debug_hit(true);
    debug_hit(false);
    EXPECT_EQ(debug_counter_text(), "Total 2 Hits 1 hit rate (%) 50\n");
    debug_mean(1);
    debug_mean(2);
    EXPECT_EQ(debug_counter_text(), "Total 2 Hits 1 hit rate (%) 50\nTotal 2 Mean 1.5\n");
    debug_mean(-6);
    EXPECT_EQ(debug_counter_text(), "Total 2 Hits 1 hit rate (%) 50\nTotal 3 Mean 6.14891e+18\n");
}

}  // namespace
