/*
 * Checks the engine's options from assignment to listing: which texts an option accepts, how its
 * value reads as an integer, how the table finds names, and what is printed for a GUI. The
 * assignment tests work on single options and watch both the stored text and the change action,
 * which raises a shared counter that has to be zeroed before a measurement. The table and listing
 * tests append options to a local table first and then look them up or print them. The last test
 * does the same with the options the engine itself registers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "protocol/options.h"

namespace {

// Shared by the tests that pass count_action, so it is set back to 0 just before the assignments
// being counted.
int ActionRuns = 0;
void count_action(const EngineOption&) { ++ActionRuns; }

// One assignment to a fresh option. A refused text leaves the starting value in place, so
// expected_value is then the default. For a button the value stays empty either way, and
// action_runs alone tells that the press was accepted.
struct AssignCase {
    const char* label;
    EngineOption option;
    const char* text;
    const char* expected_value;
    bool action_runs;
};

// The kind decides what is accepted. A spin needs a number within its bounds, both included; a
// check takes exactly "true" or "false" in lower case; a button takes any text but stores none of
// it; a string refuses the empty text. A refusal changes nothing and runs no action.
TEST(OptionAssignment, AcceptsAndRefusesByKind) {
    // A spin is judged by the number its text starts with, but the text is stored as given: "32MB"
    // reads 32, lies in 1..2048 and stays "32MB". A text without a number reads 0, so "abc" passes
    // for -100..100 and fails for 1..2048. Empty text is refused here too.
    const AssignCase cases[] = {
        {"spin in range", make_spin_option(16, 1, 2048, count_action), "64", "64", true},
        {"spin at upper bound", make_spin_option(16, 1, 2048, count_action), "2048", "2048", true},
        {"spin at lower bound", make_spin_option(16, 1, 2048, count_action), "1", "1", true},
        {"spin below range", make_spin_option(16, 1, 2048, count_action), "0", "16", false},
        {"spin above range", make_spin_option(16, 1, 2048, count_action), "4096", "16", false},
        {"spin negative in range", make_spin_option(0, -100, 100, count_action), "-100", "-100", true},
        {"spin huge number", make_spin_option(16, 1, 2048, count_action), "99999999999999999999", "16", false},
        {"spin trailing letters kept as given", make_spin_option(16, 1, 2048, count_action), "32MB", "32MB", true},
        {"spin non-number reads 0, in range", make_spin_option(0, -100, 100, count_action), "abc", "abc", true},
        {"spin non-number reads 0, out of range", make_spin_option(16, 1, 2048, count_action), "abc", "16", false},
        {"spin empty text", make_spin_option(16, 1, 2048, count_action), "", "16", false},
        {"check true", make_check_option(false, count_action), "true", "true", true},
        {"check false", make_check_option(true, count_action), "false", "false", true},
        {"check wrong case", make_check_option(true, count_action), "True", "true", false},
        {"check yes", make_check_option(false, count_action), "yes", "false", false},
        {"check empty", make_check_option(false, count_action), "", "false", false},
        {"button empty text", make_button_option(count_action), "", "", true},
        {"button any text", make_button_option(count_action), "whatever", "", true},
        {"string any text", make_string_option("book.bin", count_action), "my book.bin", "my book.bin", true},
        {"string empty", make_string_option("book.bin", count_action), "", "book.bin", false},
    };
    for (const AssignCase& c : cases) {
        // Works on a copy, so that the row's own option still holds the original default for the
        // last comparison.
        EngineOption option = c.option;
        ActionRuns = 0;
        assign_option_value(option, c.text);
        EXPECT_EQ(option.current_value, c.expected_value) << c.label;
        EXPECT_EQ(ActionRuns, c.action_runs ? 1 : 0) << c.label;
        // Assignment must leave the default alone, since the listing prints the default and not
        // the current value.
        EXPECT_EQ(option.default_value, c.option.default_value) << c.label;
    }
}

// The option already stands at 1, so neither call changes its value, yet both run the action.
// Assignment does not compare old and new, and an action must therefore cope with being run again
// for the same value.
TEST(OptionAssignment, ActionRunsAgainForAnUnchangedValue) {
    EngineOption option = make_spin_option(1, 1, 128, count_action);
    ActionRuns = 0;
    assign_option_value(option, "1");
    assign_option_value(option, "1");
    EXPECT_EQ(ActionRuns, 2);
}

// Only a spin's digits are read: leading blanks and a sign are allowed, reading stops at the first
// other character, and a number too large for an int gives 2147483647. For the other kinds the
// exact text "true" gives 1 and the other texts tried give 0, so a string holding "17" reads 0.
TEST(OptionValue, ReadsAsInteger) {
    struct Case {
        EngineOption option;
        const char* value;
        int expected;
    } cases[] = {
        {make_spin_option(0, -100, 100), "-42", -42},
        {make_spin_option(0, -100, 100), "  +7", 7},
        {make_spin_option(0, -100, 100), "12abc", 12},
        {make_spin_option(0, -100, 100), "abc", 0},
        {make_spin_option(0, -100, 100), "-", 0},
        {make_spin_option(0, -100, 100), "99999999999", 2147483647},
        {make_check_option(false), "true", 1},
        {make_check_option(false), "false", 0},
        {make_check_option(false), "TRUE", 0},
        {make_button_option(), "", 0},
        {make_string_option(""), "true", 1},
        {make_string_option(""), "17", 0},
    };
    for (Case& c : cases) {
        // Sets the value directly, past the checks of assignment, so that texts it would refuse
        // can be read as well, such as 99999999999 for a range of -100..100.
        c.option.current_value = c.value;
        EXPECT_EQ(option_as_int(c.option), c.expected) << c.option.kind << " '" << c.value << "'";
    }
}

TEST(OptionTable, NamesIgnoreCaseAndKeepTheirRegisteredForm) {
    OptionTable table;
    append_option(table, "Hash", make_spin_option(16, 1, 2048));
    append_option(table, "Clear Hash", make_button_option());
    EXPECT_TRUE(table.contains("hash"));
    EXPECT_TRUE(table.contains("HASH"));
    EXPECT_TRUE(table.contains("clear hash"));
    // A prefix, a longer name or a missing space does not match; letter case is the one difference
    // that is ignored.
    EXPECT_FALSE(table.contains("Has"));
    EXPECT_FALSE(table.contains("Hashes"));
    EXPECT_FALSE(table.contains("ClearHash"));
    // The entries are kept in name order, so "Clear Hash" comes first although "Hash" was appended
    // before it.
    EXPECT_EQ(table.entries.begin()->first, "Clear Hash");
    // Another spelling must reach the existing entry. If it made a new one, the size would become
    // 3 and "Hash" would still read 16.
    assign_option_value(table["hASH"], "64");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(option_as_int(table["Hash"]), 64);
    EXPECT_EQ(table.entries.find("HASH")->first, "Hash");
}

// Indexing does not fail for an unknown name, so it cannot tell whether an option exists; contains
// is the call for that.
TEST(OptionTable, LookUpOfAnAbsentNameGivesAnEmptyButton) {
    OptionTable table;
    append_option(table, "Hash", make_spin_option(16, 1, 2048));
    EngineOption& absent = table["Nothing"];
    EXPECT_EQ(absent.kind, "button");
    EXPECT_EQ(absent.current_value, "");
    EXPECT_EQ(absent.on_change, nullptr);
    EXPECT_EQ(option_as_int(absent), 0);
    EXPECT_EQ(table.next_index, 1u);  // not an insertion of the listing
}

// The table's order has to ignore case. By character code "B" (66) would come before "a" (97), but
// here "a" comes first, and a name sorts before a longer one that it begins.
TEST(OptionTable, NameOrder) {
    EXPECT_TRUE(option_name_less("Hash", "hasher"));
    EXPECT_FALSE(option_name_less("hasher", "Hash"));
    EXPECT_TRUE(option_name_less("a", "B"));
    EXPECT_TRUE(option_name_less("A", "b"));
    // Neither spelling is less than the other, and that is how an ordered container recognises
    // them as the same key.
    EXPECT_FALSE(option_name_less("Hash", "HASH"));
    EXPECT_FALSE(option_name_less("HASH", "Hash"));
    EXPECT_TRUE(option_name_less("", "a"));
}

// The names are appended out of alphabetical order on purpose: sorted by name, Alpha would lead
// and Zeta would come last.
TEST(OptionListing, ListsInInsertionOrderWithDefaults) {
    OptionTable table;
    append_option(table, "Zeta", make_check_option(true));
    append_option(table, "Alpha", make_spin_option(5, -10, 10));
    append_option(table, "Middle", make_button_option());
    append_option(table, "Book File", make_string_option("book.bin"));
    // Alpha now stands at 7, but its line below must still say default 5.
    assign_option_value(table["Alpha"], "7");
    std::ostringstream out;
    print_options(out, table);
    // A line break comes before every option line and none follows the last, so whoever prints the
    // listing has to end it.
    EXPECT_EQ(out.str(),
              "\noption name Zeta type check default true"
              "\noption name Alpha type spin default 5 min -10 max 10"
              "\noption name Middle type button"
              "\noption name Book File type string default book.bin");
}

// Compares the complete text, so a changed name, default, range or position of any registered
// option fails here and this list must be updated with it.
TEST(OptionListing, RegisteredTableOfThisRelease) {
    OptionTable table;
    register_options(table);
    std::ostringstream out;
    print_options(out, table);
    EXPECT_EQ(out.str(),
              "\noption name Write Debug Log type check default false"
              "\noption name Contempt type spin default 0 min -100 max 100"
              "\noption name Min Split Depth type spin default 0 min 0 max 12"
              "\noption name Threads type spin default 1 min 1 max 128"
              "\noption name Hash type spin default 16 min 1 max 2048"
              "\noption name Clear Hash type button"
              "\noption name Ponder type check default true"
              "\noption name MultiPV type spin default 1 min 1 max 500"
              "\noption name Skill Level type spin default 20 min 0 max 20"
              "\noption name Move Overhead type spin default 30 min 0 max 5000"
              "\noption name Minimum Thinking Time type spin default 20 min 0 max 5000"
              "\noption name Slow Mover type spin default 80 min 10 max 1000"
              "\noption name UCI_Chess960 type check default false");
    // Matches the 13 lines above, whose options take the indices 0 to 12.
    EXPECT_EQ(table.next_index, 13u);
}

}  // namespace
