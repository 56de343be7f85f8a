// Tessel's option table row by row, the assignment rules as "setoption"
// applies them, its identification line and its benchmark's hold on "Hash"
// and "Threads".
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "protocol/loop_commands.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "search/r4/hash_table.h"
#include "search/r4/threads.h"
#include "tests/r4/engine_tables.h"
#include "tests/output_checks.h"
#include "tests/tessel/tessel_options.h"

namespace {

TEST(TesselOptions, TableRows) {
    OptionTable table;
    register_options(table);
    check_option_rows(table, TESSEL_OPTIONS);
    EXPECT_EQ(table["Write Debug Log"].on_change, &on_change_io_log);
    // The weight options and analysis mode share one rebuild, the thread
    // options another.
    EXPECT_EQ(table["Space"].on_change, table["UCI_AnalyseMode"].on_change);
    EXPECT_EQ(table["Threads"].on_change, table["Min Split Depth"].on_change);
    EXPECT_NE(table["Hash"].on_change, table["Clear Hash"].on_change);
}

// Values the option refuses leave it as it was (and run no change action,
// so the options with one can be tried here); accepted ones are stored.
TEST(TesselOptions, AssignmentRules) {
    OptionTable table;
    register_options(table);
    const struct {
        const char* name;
        const char* text;
        const char* after;
    } cases[] = {
        {"Slow Mover", "5", "70"},   {"Slow Mover", "9", "70"},     {"Slow Mover", "10", "10"},
        {"Slow Mover", "1000", "1000"}, {"Slow Mover", "1001", "1000"},
        {"Emergency Base Time", "-1", "60"}, {"Emergency Base Time", "30000", "30000"},
        {"Emergency Move Time", "5001", "30"}, {"Emergency Move Time", "0", "0"},
        {"Hash", "0", "32"},         {"Hash", "8193", "32"},        {"Hash", "", "32"},
        {"Threads", "65", "1"},      {"Max Threads per Split Point", "3", "5"},
        {"Contempt Factor", "-51", "0"}, {"Contempt Factor", "-50", "-50"},
        {"UCI_Chess960", "1", "false"}, {"UCI_Chess960", "TRUE", "false"}, {"UCI_Chess960", "true", "true"},
        {"Ponder", "false", "false"}, {"Write Debug Log", "yes", "false"},
        {"Book File", "", "book.bin"}, {"Book File", "my book.bin", "my book.bin"},
        {"MultiPV", "12 lines", "12 lines"},  // a leading number is enough
        {"Hash", "x", "32"},  // no number reads as 0, below the minimum
    };
    for (const auto& c : cases) {
        assign_option_value(table[c.name], c.text);
        EXPECT_EQ(table[c.name].current_value, c.after) << c.name << " = '" << c.text << "'";
    }
    EXPECT_EQ(option_as_int(table["MultiPV"]), 12);
    EXPECT_EQ(option_as_int(table["UCI_Chess960"]), 1);
    // A name the table does not hold reads as an empty button.
    EXPECT_EQ(table["No Such Option"].kind, "button");
}

TEST(TesselOptions, IdentificationAndDebugCounters) {
    expect_identification_lines("Tessel");
    // Nothing counts into the debug counters in this release: nothing printed.
    EXPECT_EQ(debug_counter_text(), "");
}

// The mean divides the sum read as an unsigned 64-bit number, in double
// precision. The counters are never reset, so each case runs in a child
// process of its own.
TEST(TesselOptions, DebugCountersMeanOfUnsignedSum) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        std::vector<int64_t> samples;
        const char* line;
    } cases[] = {
        {{7, 8}, "Total 2 Mean 7\\.5\n"},
        {{1, 2, 2}, "Total 3 Mean 1\\.66667\n"},
        {{-4, 2}, "Total 2 Mean 9\\.22337e\\+18\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                for (int64_t v : c.samples) debug_mean(v);
                print_debug_counters();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), c.line)
            << c.line;
    }
    EXPECT_EXIT(
        {
            debug_hit(true);
            debug_hit(false);
            debug_hit(true);
            print_debug_counters();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "Total 3 Hits 2 hit rate \\(%\\) 66\n");
}

// The program's option table, a thread pool and a table, as start-up
// leaves them; the pool is shut down again at the end.
class TesselEngineState : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_engine_tables();
        saved_ = new OptionTable(Options);
        Options = OptionTable();
        register_options(Options);
        init_thread_pool(ThreadPool);
        hash_resize(transposition_table, option_as_int("Hash"));
    }
    static void TearDownTestSuite() {
        shut_down_pool(ThreadPool);
        Options = *saved_;
        delete saved_;
        saved_ = nullptr;
    }
    static OptionTable* saved_;
};

OptionTable* TesselEngineState::saved_ = nullptr;

uint64_t entries_for(int megabytes) { return (uint64_t(megabytes) << 20) / sizeof(HashEntry); }

TEST_F(TesselEngineState, SetoptionNamesIgnoreCase) {
    std::istringstream words("name hash value 64");
    handle_setoption(words);
    EXPECT_EQ(option_as_text("Hash"), "64");
    EXPECT_EQ(hash_entry_count(transposition_table), entries_for(64));
    std::istringstream refused("name HASH value 0");
    handle_setoption(refused);
    EXPECT_EQ(hash_entry_count(transposition_table), entries_for(64));
    std::istringstream slow("name slow mover value 5");
    handle_setoption(slow);
    EXPECT_EQ(option_as_text("Slow Mover"), "70");
}

// The benchmark assigns its first two words to "Hash" and "Threads" as
// "setoption" would, and they keep those values after it; it runs on a
// board of its own, so the loop's board is where it was.
TEST_F(TesselEngineState, BenchmarkLeavesHashThreadsAndBoard) {
    Board board;
    set_from_fen(board, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false,
                 main_search_thread(ThreadPool));
    const std::string fen = fen_text(board);
    const struct {
        const char* words;
        const char* hash;
        const char* threads;
        std::size_t pool_size;
    } cases[] = {
        {"16 2 2 current perft", "16", "2", 2},
        {"8 3 2 current depth", "8", "3", 3},
        {"0 65 1 current perft", "8", "3", 3},  // out of range: both refused
        {"4 1 1 current nodes", "4", "1", 1},
    };
    for (const auto& c : cases) {
        std::ostringstream captured;
        std::streambuf* console = std::cerr.rdbuf(captured.rdbuf());
        std::istringstream words(c.words);
        run_benchmark(board, words);
        std::cerr.rdbuf(console);
        EXPECT_EQ(option_as_text("Hash"), c.hash) << c.words;
        EXPECT_EQ(option_as_text("Threads"), c.threads) << c.words;
        EXPECT_EQ(ThreadPool.threads.size(), c.pool_size) << c.words;
        EXPECT_EQ(hash_entry_count(transposition_table), entries_for(std::stoi(c.hash))) << c.words;
        EXPECT_EQ(fen_text(board), fen) << c.words;
        EXPECT_NE(captured.str().find("\nPosition: 1/1\n"), std::string::npos) << captured.str();
    }
}

}  // namespace
