// End-to-end sessions through the built quarnel-3, some beside quarnel-4:
// start-up and "uci" for this machine, option names, perft, keys, "flip"
// and the logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine_process.h"
#include "tests/perft_rows.h"
#include "tests/r3/uci_reply.h"
#include "tests/transcript_support.h"

namespace {

// The program prints this line before it answers the first command. The reply lists below leave it
// out, while the start-up test spells it out because it compares the whole output.
const char* const ID_LINE = "Quarnel 3 by the Quarnel developers";

using Lines = TranscriptLines;

// Runs one session of quarnel-3 from start to exit and gives back the reply lines. Pass `result`
// when a test also needs stderr, where perft writes its totals, and `directory` when it looks for
// log files afterwards. Nothing carries over between calls, since options and position end with
// the process.
Lines replies(const std::string& session, EngineResult* result = nullptr, const std::string& directory = "",
              int timeout_ms = 10000) {
    return transcript_replies(QUARNEL_PROGRAM, ID_LINE, session, result, directory, timeout_ms);
}

Lines release4_replies(const std::string& session) {
    return transcript_replies(QUARNEL_OTHER_PROGRAM, "Quarnel 4 by the Quarnel developers", session);
}

// The machine's own defaults, by the rule the program follows.
TEST(R3Session, StartUpLineAndUciReplyByteForByte) {
    // The standard lets hardware_concurrency() return 0 when the count is unknown, hence the
    // fallback to one thread. The cap is 64, so 96 processors give 64.
    const unsigned processors = std::thread::hardware_concurrency();
    const int threads = processors == 0 ? 1 : std::min(processors, 64u);
    EngineResult r = run_engine("uci\n");
    EXPECT_EQ(r.exit_code, 0);
    // The second argument depends on the thread count after the cap: 6 threads expect 4, while 8
    // or more expect 7.
    EXPECT_EQ(r.out, std::string(ID_LINE) + "\n" + expected_uci_reply(threads, threads < 8 ? 4 : 7));
    EXPECT_EQ(r.err, "");

    r = run_engine("quit\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string(ID_LINE) + "\n");
    EXPECT_EQ(r.err, "");
}

// The session has two halves. The first seven names must each be refused, in order; the next seven
// lines use names this release knows and must print nothing, so "readyok" follows the refusals
// directly. The lower-case "use debug log" shows that case does not matter in names, and the
// values 3 and 12 for Min Split Depth draw no message either.
TEST(R3Session, Release4NamesOfRenamedOptionsAreUnknown) {
    EXPECT_EQ(replies("setoption name Write Debug Log value false\n"
                      "setoption name Write Search Log value false\n"
                      "setoption name Idle Threads Sleep value true\n"
                      "setoption name Mobility (Midgame) value 50\n"
                      "setoption name Passed Pawns (Midgame) value 50\n"
                      "setoption name Pawn Structure (Midgame) value 50\n"
                      "setoption name Pawn Structure (Endgame) value 50\n"
                      "setoption name use debug log value false\n"
                      "setoption name Use Search Log value false\n"
                      "setoption name Use Sleeping Threads value true\n"
                      "setoption name Mobility (Middle Game) value 50\n"
                      "setoption name Passed Pawns (Middle Game) value 50\n"
                      "setoption name Min Split Depth value 3\n"
                      "setoption name Min Split Depth value 12\n"
                      "isready\n"),
              (Lines{"No such option: Write Debug Log", "No such option: Write Search Log",
                     "No such option: Idle Threads Sleep", "No such option: Mobility (Midgame)",
                     "No such option: Passed Pawns (Midgame)", "No such option: Pawn Structure (Midgame)",
                     "No such option: Pawn Structure (Endgame)", "readyok"}));
}

// A line without words runs the kept command word again, as in release 4;
// before the first command the word is empty.
TEST(R3Session, BlankLineRunsTheKeptWordAgain) {
    // Traced through: the first blank line reports an empty word; "isready" answers once for
    // itself and once for each of the two blank lines after it, spaces counting as blank; "key"
    // prints its three lines, and the last blank line prints them again.
    EXPECT_EQ(replies("\nisready\n\n   \nkey\n\n"),
              (Lines{"Unknown command: ", "readyok", "readyok", "readyok", "position key: 5F299FE070F04003",
                     "material key: 0841BCF2C2F78B46", "pawn key:     C24B9216B951634E",
                     "position key: 5F299FE070F04003", "material key: 0841BCF2C2F78B46",
                     "pawn key:     C24B9216B951634E"}));
}

TEST(R3Session, PerftBelowOnePlyEndsAtOnce) {
    EngineResult r;
    // Only the bare "perft", which has no depth at all, is refused on stdout. "abc" counts as a
    // depth and is run like the others, which is why three totals are expected from four commands.
    EXPECT_EQ(replies("perft 0\nperft -1\nperft abc\nperft\n", &r, "", 5000), (Lines{"Unknown command: perft"}));
    EXPECT_EQ(benchmark_node_totals(r.err), (std::vector<long long>{20, 20, 20}));
    for (const char* line : {"\nPerft 0 leaf nodes: 20\n", "\nPerft -1 leaf nodes: 20\n"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line;
}

// One process runs every row, so the totals on stderr come in the order of `wanted` and one
// missing or extra run shifts the comparison.
TEST(R3Session, PerftMatchesPublishedCounts) {
    std::string session;
    std::vector<long long> wanted;
    int chess960_rows = 0;
    for (const PerftRow& row : read_perft_rows()) {
        if (row.leaves > 200000) continue;  // keep the run short
        // The option is sent for each row, in both directions, because it stays set within the
        // session and would otherwise leak from one row into the next.
        session += std::string("setoption name UCI_Chess960 value ") + (row.chess960 ? "true" : "false") +
                   "\nposition fen " + row.fen + "\nperft " + std::to_string(row.depth) + "\n";
        wanted.push_back(static_cast<long long>(row.leaves));
        chess960_rows += row.chess960;
    }
    // The legal position with the most moves.
    const char* const crowded = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";
    // The last row read may have left Chess960 on.
    session += std::string("setoption name UCI_Chess960 value false\n");
    for (int depth = 1; depth <= 3; ++depth)
        session += std::string("position fen ") + crowded + "\nperft " + std::to_string(depth) + "\n";
    // White has 218 moves, yet depth 2 has only 99 leaves: at least 119 of those moves leave Black
    // without a legal reply.
    wanted.insert(wanted.end(), {218, 99, 19073});
    // Guards against the leaf limit or the row file leaving too few Chess960 rows, which would let
    // the test pass without covering them.
    ASSERT_GE(chess960_rows, 2);

    EngineResult r;
    EXPECT_EQ(replies(session, &r, "", 60000), Lines{});
    EXPECT_EQ(benchmark_node_totals(r.err), wanted);
}

// All three keys agree with release 4's for the same positions.
TEST(R3Session, KeysEqualRelease4s) {
    const struct {
        const char* label;
        const char* position;  // the words after "position"
        bool chess960 = false;
    } cases[] = {
        {"start", "startpos"},
        {"castled and developed", "startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6 d2d3 e8g8"},
        {"en passant open", "fen rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"},
        {"promotions", "startpos moves a2a4 h7h6 a4a5 b7b5 a5b6 h6h5 b6a7 h5h4 a7b8q c8b7 g2g4 h4g3"},
        {"kings alone", "fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"black to move, some rights", "fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b Kq - 3 20"},
        {"Chess960", "fen bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9 moves e1f3", true},
        {"many pieces", "fen R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1 moves a8a7"},
    };
    for (const auto& c : cases) {
        const std::string session = std::string("setoption name UCI_Chess960 value ") +
                                    (c.chess960 ? "true" : "false") + "\nposition " + c.position + "\nkey\n";
        const Lines mine = replies(session);
        // Two empty replies would also be equal, so the three key lines are required before the
        // releases are compared.
        ASSERT_EQ(mine.size(), 3u) << c.label;
        EXPECT_EQ(mine, release4_replies(session)) << c.label;
    }
}

TEST(R3Session, FlipRoundTripsAndRestartsTheFiftyMoveCounter) {
    // Colours and ranks are swapped, so rights "Kq" become "Qk". The move numbers fit a ply count
    // that both flips leave alone: 58 plies read as move 30 with White to move and 29 with Black,
    // then 30 again, while 139 plies read as move 70 for either side.
    const struct {
        const char* fen;
        const char* flipped;
        const char* back;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 41 30", "r3k2r/8/8/8/8/8/8/R3K2R b Qk - 0 29",
         "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 30"},
        {"rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
         "rnbqkbnr/pppp1ppp/8/8/3Pp3/P7/1PP1PPPP/RNBQKBNR b KQkq d3 0 2",
         "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"},
        {"8/8/3k4/8/8/2K5/6p1/8 b - - 12 70", "8/6P1/2k5/8/8/3K4/8/8 w - - 0 70", "8/8/3k4/8/8/2K5/6p1/8 b - - 0 70"},
    };
    for (const auto& c : cases) {
        const Lines fens = values_after(replies(std::string("position fen ") + c.fen + "\nflip\nd\nflip\nd\n"), "Fen: ");
        EXPECT_EQ(fens, (Lines{c.flipped, c.back})) << c.fen;
    }
    // The position after moves flips with the moves' counters gone.
    EXPECT_EQ(values_after(replies("position startpos moves g1f3 g8f6 f3g1\nflip\nd\n"), "Fen: "),
              (Lines{"rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 0 2"}));
}

// "bench" and "perft" set their positions up on a board of their own: the
// loop's position, its Chess960 flag and its history stay as they were.
TEST(R3Session, BenchAndPerftLeaveTheLoopsPosition) {
    // In the second case the option goes off after the position is set, so the loop's board was
    // built under a value the option no longer has when perft starts.
    const struct {
        const char* label;
        const char* setup;
        const char* command;
    } cases[] = {
        {"bench over the built-in positions", "position startpos moves e2e4\n", "bench 16 1 1\n"},
        {"perft after the Chess960 option went off",
         "setoption name UCI_Chess960 value true\n"
         "position fen bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9 moves e1f3\n"
         "setoption name UCI_Chess960 value false\n",
         "perft 1\n"},
    };
    for (const auto& c : cases) {
        const Lines fens = values_after(replies(std::string(c.setup) + "d\n" + c.command + "d\n"), "Fen: ");
        // One line for each "d"; a Fen line printed by the command itself would make the count
        // wrong.
        ASSERT_EQ(fens.size(), 2u) << c.label;
        EXPECT_EQ(fens[1], fens[0]) << c.label;
    }
}

TEST(R3Session, DebugLogWritesIoLogWithItsPrefixes) {
    const std::string dir = fresh_directory("3-io-log");
    EXPECT_EQ(replies("setoption name Write Debug Log value true\nisready\n", nullptr, dir),
              (Lines{"No such option: Write Debug Log", "readyok"}));
    // Has to be checked before the next session, which creates the file in the same directory.
    EXPECT_FALSE(std::filesystem::exists(dir + "/io_log.txt"));

    EXPECT_EQ(replies("setoption name Use Debug Log value true\n"
                      "isready\n"
                      "foo bar\n"
                      "setoption name Use Debug Log value false\n"
                      "isready\n",
                      nullptr, dir),
              (Lines{"readyok", "Unknown command: foo bar", "readyok"}));
    // The line that switches the log on is missing and the one that switches it off is present: a
    // command is logged before it is carried out. The final "isready" therefore leaves no trace.
    EXPECT_EQ(whole_file(dir + "/io_log.txt"),
              ">> isready\n"
              "<< readyok\n"
              ">> foo bar\n"
              "<< Unknown command: foo bar\n"
              ">> setoption name Use Debug Log value false\n");
    std::filesystem::remove_all(dir);
}

// A search to its end: the session waits for "bestmove" before it quits.
bool search_to_bestmove(const std::string& setup, const std::string& directory) {
    EngineProcess engine({}, directory);
    engine.send(setup + "go depth 3\n");
    // On a timeout the engine is still finished and its exit code checked; the caller reports the
    // false result.
    const bool done = engine.wait_for_line("bestmove ", 20000);
    const EngineResult r = engine.finish();
    EXPECT_EQ(r.exit_code, 0) << setup;
    return done;
}

TEST(R3Session, SearchLogSwitchedByUseSearchLog) {
    // Both searches share this directory, so the one without a log must come first.
    const std::string dir = fresh_directory("3-search-log");
    EXPECT_TRUE(search_to_bestmove("setoption name Use Search Log value false\n", dir));
    EXPECT_FALSE(std::filesystem::exists(dir + "/SearchLog.txt"));

    EXPECT_TRUE(search_to_bestmove("setoption name Use Search Log value true\n", dir));
    const std::string log = whole_file(dir + "/SearchLog.txt");
    // rfind from position 0 can match only at the start, so the log has to open with this entry,
    // blank line included.
    EXPECT_EQ(log.rfind("\nSearching: rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n", 0), 0u) << log;
    EXPECT_NE(log.find("\nBest move: "), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

}  // namespace
