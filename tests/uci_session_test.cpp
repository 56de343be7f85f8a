// End-to-end sessions through the built program: each test pipes a short
// transcript into the engine and compares what it prints.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "protocol/uci.h"
#include "tests/engine_process.h"
#include "tests/engine_tables.h"
#include "tests/table_residency_session.h"
#include "tests/transcript_support.h"

namespace {

// Pipes scripted sessions into the built program and compares its output, exit code, standard
// error and files with exact text; the GoLimits tests at the end instead call the "go" parser
// inside the test process. Sessions run through replies have the identification line checked and
// dropped, while tests that need arguments, a working directory or a different timeout call
// run_engine and still find that line at index 0. The board is observed through the "Fen: " lines
// of "d", node counts through the summary on standard error. Options and positions end with their
// process, so what one run hands to the next is files in a shared scratch directory.
const char* const ID_LINE = "Quarnel 6 RC3 by the Quarnel developers";

using Lines = std::vector<std::string>;

// Runs a session and returns its standard output without the
// identification line, checking that line and a clean exit on the way.
Lines replies(const std::string& session, EngineResult* result = nullptr) {
    // The timeout is 5000 ms here, not the helper's default of 10000. A non-null result receives
    // the whole outcome, including standard error and the identification line that the returned
    // lines lack. The helper's checks are non-fatal, so a test goes on after a failed one.
    return transcript_replies(QUARNEL_PROGRAM, ID_LINE, session, result, "", 5000);
}

// The "Fen: " lines of the "d" diagrams in the output.
Lines fens_of(const Lines& lines) { return values_after(lines, "Fen: "); }

// A fresh, empty working directory for a test that writes files.
std::string scratch_directory(const std::string& name) { return fresh_directory("test-" + name); }

// Written exactly as "d" prints it, because tests compare it as text. A new process starts on this
// position, so it is also the expected answer wherever a command must leave the board of a fresh
// session alone.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(UciSession, IdentificationAndUciReply) {
    EngineResult r = run_engine("uci\n");
    EXPECT_EQ(r.exit_code, 0);
    // The whole output is one string, so the order of the options, the blank line after the author
    // and each default and range are fixed by it. A new or changed option has to be entered here,
    // and it also shifts the line numbers in DebugLogThatCannotBeOpenedChangesNothing.
    EXPECT_EQ(r.out,
              "Quarnel 6 RC3 by the Quarnel developers\n"
              "id name Quarnel 6 RC3\n"
              "id author the Quarnel developers\n"
              "\n"
              "option name Write Debug Log type check default false\n"
              "option name Contempt type spin default 0 min -100 max 100\n"
              "option name Min Split Depth type spin default 0 min 0 max 12\n"
              "option name Threads type spin default 1 min 1 max 128\n"
              "option name Hash type spin default 16 min 1 max 2048\n"
              "option name Clear Hash type button\n"
              "option name Ponder type check default true\n"
              "option name MultiPV type spin default 1 min 1 max 500\n"
              "option name Skill Level type spin default 20 min 0 max 20\n"
              "option name Move Overhead type spin default 30 min 0 max 5000\n"
              "option name Minimum Thinking Time type spin default 20 min 0 max 5000\n"
              "option name Slow Mover type spin default 80 min 10 max 1000\n"
              "option name UCI_Chess960 type check default false\n"
              "uciok\n");
    EXPECT_EQ(r.err, "");
}

TEST(UciSession, ListingShowsDefaultsNotCurrentValues) {
    // Both options are moved off their defaults before "uci", so a listing built from the current
    // values would print 64 and false and fail.
    Lines lines = replies("setoption name Hash value 64\nsetoption name Ponder value false\nuci\n");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "option name Hash type spin default 16 min 1 max 2048"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "option name Ponder type check default true"), lines.end());
}

TEST(UciSession, SimpleRepliesAndUnknownLines) {
    EXPECT_EQ(replies("isready\n"), (Lines{"readyok"}));
    // The echo repeats the line as typed: an empty line leaves nothing after the colon, and three
    // blanks stay three blanks. Command words are case-sensitive, so "IsReady" is unknown, while
    // "quit now" counts as "quit" by its first word and gets no echo.
    EXPECT_EQ(replies("\nfoo bar\n   \nIsReady\nquit now\n"),
              (Lines{"Unknown command: ", "Unknown command: foo bar", "Unknown command:    ",
                     "Unknown command: IsReady"}));
    // Lines may end in CR LF.
    EXPECT_EQ(replies("isready\r\nnonsense 1 2\r\n"), (Lines{"readyok", "Unknown command: nonsense 1 2"}));
    // Nothing after "quit" is read.
    EXPECT_EQ(replies("quit\nisready\n"), Lines{});
    // With no search running these three commands print nothing; the "readyok" shows that the
    // engine got past them and still reads input.
    EXPECT_EQ(replies("ucinewgame\nstop\nponderhit\nisready\n"), (Lines{"readyok"}));
}

TEST(UciSession, SetoptionNamesAndRefusedValues) {
    // The name is made of the words up to "value", so "Hash Size" is reported as one two-word name
    // and does not match Hash. A bare "setoption" has an empty name, which leaves the message
    // ending in a blank.
    EXPECT_EQ(replies("setoption name Foo value 1\nsetoption name Hash Size value 1\nsetoption\n"),
              (Lines{"No such option: Foo", "No such option: Hash Size", "No such option: "}));
    // Accepted, refused and button assignments print nothing.
    EXPECT_EQ(replies("setoption name hash value 32\n"
                      "setoption name HASH value 0\n"
                      "setoption name Hash value 4096\n"
                      "setoption name threads value 2\n"
                      "setoption name Threads value 1\n"
                      "setoption name ponder value yes\n"
                      "setoption name Clear Hash\n"
                      "setoption name clear hash value whatever\n"
                      "isready\n"),
              (Lines{"readyok"}));
}

TEST(UciSession, Chess960OptionChangesCastlingText) {
    // The text ends in "moves " with a trailing blank, so each use appends its moves directly. It
    // also resets the board each time, which keeps the five diagrams independent of one another
    // while the option carries over.
    const std::string castling_fen = "position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves ";
    Lines lines = replies(castling_fen + "e1g1 e8c8\nd\n" +
                          castling_fen + "e1h1\nd\n"
                          "setoption name uci_chess960 value yes\n"
                          "setoption name UCI_Chess960 value True\n" +
                          castling_fen + "e1h1\nd\n"
                          "setoption name UCI_Chess960 value true\n" +
                          castling_fen + "e1g1\nd\n" +
                          castling_fen + "e1h1 e8a8\nd\n");
    // The notation decides which move words match: standard mode takes the king's two-square step
    // e1g1, Chess960 takes king to rook square e1h1, and neither accepts the other. A word that
    // matches nothing leaves the position as set, which is how rows two to four show the mode. The
    // castling field changes too, from KQkq to the rook files HAha.
    EXPECT_EQ(fens_of(lines), (Lines{
                                  "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2",  // standard: e1g1, e8c8
                                  "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",  // e1h1 is no move
                                  "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",  // refused values: still standard
                                  "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1",  // Chess960: e1g1 is no move
                                  "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2",  // king takes rook
                              }));
}

TEST(UciSession, PositionCommands) {
    // Each "position" line is followed by a "d", so the expected list pairs with the commands by
    // order. The last two commands follow one that ended on the start position, so "changes
    // nothing" appears as START again.
    Lines lines = replies(
        "position startpos moves e2e4 e7e5 g1f3\nd\n"
        "position startpos e2e4\nd\n"  // the word after startpos is dropped
        "position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1\nd\n"
        "position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1 moves a7a8Q h7g6\nd\n"
        "position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1 moves a7a8n\nd\n"
        "position fen 8/P6k/8/8/8/8/8/K7 w - - 0 1 moves a7a8\nd\n"  // promotion needs its letter
        "position startpos moves e2e4 e7e5 e2e4 g1f3\nd\n"  // an illegal move ends the list
        "position startpos moves d2d4 zz d7d5\nd\n"
        "position startpos moves E2E4\nd\n"
        "position foo\nd\n"  // changes nothing
        "position\nd\n");
    // The seventh row shows an illegal move cutting the list: after e2e4 e7e5 the e2 square is
    // empty, so the second e2e4 fails and the legal g1f3 behind it is not played, leaving White to
    // move at move 2. The promotion letter is taken in either case (Q, n), but the squares are
    // not: E2E4 matches no move.
    EXPECT_EQ(fens_of(lines), (Lines{
                                  "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
                                  START,
                                  "8/P6k/8/8/8/8/8/K7 w - - 0 1",
                                  "Q7/8/6k1/8/8/8/8/K7 w - - 1 2",
                                  "N7/7k/8/8/8/8/8/K7 b - - 0 1",
                                  "8/P6k/8/8/8/8/8/K7 w - - 0 1",
                                  "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
                                  "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1",
                                  START,
                                  START,
                                  START,
                              }));
}

TEST(UciSession, InvalidFenLeavesTheBoard) {
    // The first FEN has no kings and the second has a rank digit of 9. A refused FEN must also
    // discard its move list, so a2a3 is not played on the old board, and the message quotes the
    // FEN without the "moves" part.
    Lines lines = replies(
        "position startpos moves e2e4\n"
        "position fen 8/8/8/8/8/8/8/8 w - - 0 1 moves a2a3\n"
        "d\n"
        "position fen rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
    EXPECT_EQ(lines.front(), "info string Invalid FEN: 8/8/8/8/8/8/8/8 w - - 0 1");
    EXPECT_EQ(fens_of(lines), (Lines{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"}));
    EXPECT_EQ(lines.back(), "info string Invalid FEN: rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

TEST(UciSession, FlipMirrorsThePosition) {
    // Flipping swaps the colours and mirrors the ranks: the white pawn on e4 with Black to move
    // becomes a black pawn on e5 with White to move. The second flip must give back the first
    // position exactly.
    Lines lines = replies("position startpos moves e2e4\nflip\nd\nflip\nd\n");
    EXPECT_EQ(fens_of(lines), (Lines{"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"}));
}

// Nodes searched of a benchmark summary on standard error; -1 when absent.
long long nodes_searched(const std::string& err) {
    // Searches from the end, so with several summaries the last one counts; all_nodes_searched
    // collects the whole series. The 18 is the length of the label including its padding and
    // colon, and must change with it. The -1 keeps a missing summary apart from a real total of 0,
    // which a bench over no positions prints.
    std::size_t at = err.rfind("Nodes searched  : ");
    return at == std::string::npos ? -1 : std::atoll(err.c_str() + at + 18);
}

std::vector<long long> all_nodes_searched(const std::string& err) { return benchmark_node_totals(err); }

TEST(UciSession, PerftListsRootMovesAndTotals) {
    EngineResult r;
    Lines lines = replies("perft 1\n", &r);
    // Compared as a list, so the order of move generation is fixed as well: single pawn steps,
    // double steps, then knight moves, with the files running from a to h.
    EXPECT_EQ(lines, (Lines{"a2a3: 1", "b2b3: 1", "c2c3: 1", "d2d3: 1", "e2e3: 1", "f2f3: 1", "g2g3: 1",
                            "h2h3: 1", "a2a4: 1", "b2b4: 1", "c2c4: 1", "d2d4: 1", "e2e4: 1", "f2f4: 1",
                            "g2g4: 1", "h2h4: 1", "b1a3: 1", "b1c3: 1", "g1f3: 1", "g1h3: 1"}));
    EXPECT_EQ(nodes_searched(r.err), 20);
    EXPECT_NE(r.err.find("\nPosition: 1/1\n"), std::string::npos);
    EXPECT_NE(r.err.find("\n===========================\nTotal time (ms) : "), std::string::npos);
    EXPECT_NE(r.err.find("\nNodes/second    : "), std::string::npos);

    // No depth word, or one that is no number (also one beyond the 32-bit
    // range), counts as depth 0; nothing after the depth word is read.
    lines = replies("perft\nperft x\nperft 0\nperft 99999999999\nperft -3\nperft 2x\nperft 1 3\n", &r);
    // Seven commands list 20 root moves each, 7 * 20 = 140. The totals show that depth 0 and -3
    // still count the 20 root moves, as depth 1 does, and that "2x" is read as 2, because the
    // number ends at the first character that is no digit: 20 * 20 = 400.
    EXPECT_EQ(lines.size(), 140u);
    EXPECT_EQ(all_nodes_searched(r.err), (std::vector<long long>{20, 20, 20, 20, 20, 400, 20}));

    // Each row checks the total, the number of root moves and one root line, so an error that
    // cancels out in the total can still show. The last row sets Chess960 after the position, and
    // the castling move is nevertheless printed as e1h1: the text of a move follows the option at
    // the time of printing.
    struct Case {
        const char* setup;
        const char* depth;
        long long total;
        std::size_t root_moves;
        const char* a_line;
    } cases[] = {
        {"position startpos\n", "2", 400, 20, "g1f3: 20"},
        {"position startpos\n", "3", 8902, 20, "e2e4: 600"},
        {"position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n", "2", 2039, 48,
         "e1g1: 43"},
        {"position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1\n", "3", 2812, 14, "b4f4: 41"},
        {"position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1\nsetoption name UCI_Chess960 value true\n", "1", 26,
         26, "e1h1: 1"},
    };
    for (const Case& c : cases) {
        // Every case runs in a process of its own, so the Chess960 option of the last row cannot
        // reach another. The summary goes to standard error, which lets the number of output lines
        // equal the number of root moves.
        lines = replies(std::string(c.setup) + "perft " + c.depth + "\n", &r);
        EXPECT_EQ(nodes_searched(r.err), c.total) << c.setup;
        EXPECT_EQ(lines.size(), c.root_moves) << c.setup;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.a_line), lines.end()) << c.setup << c.a_line;
    }
}

TEST(UciSession, CommandLineRunsOnceAndExits) {
    EngineResult r = run_engine("isready\n", {"perft", "4"});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0);
    Lines lines = r.out_lines();
    // Fatal, because the next check indexes the list. These lines come from run_engine, so index 0
    // is the identification line and the first root move is at index 1.
    ASSERT_EQ(lines.size(), 21u);  // identification line and 20 root moves; standard input is not read
    EXPECT_EQ(lines[1], "a2a3: 8457");
    EXPECT_EQ(nodes_searched(r.err), 197281);

    // The arguments are joined, each followed by one blank.
    r = run_engine("", {"no", "such", "command"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out_lines(), (Lines{ID_LINE, "Unknown command: no such command "}));
}

TEST(UciSession, DebugLogRecordsConsoleTraffic) {
    const std::string dir = scratch_directory("io-log");
    const std::string session =
        "setoption name Write Debug Log value true\n"
        "setoption name Write Debug Log value true\n"
        "isready\n"
        "setoption name Write Debug Log value false\n"
        "isready\n";
    // The first "true" switches the log on and is itself not recorded; the line here is the second
    // one, read while the log was already open. The "false" is recorded because input is logged
    // before it is carried out, and the "isready" after it leaves no trace.
    const std::string logged =
        ">> setoption name Write Debug Log value true\n"
        ">> isready\n"
        "<< readyok\n"
        ">> setoption name Write Debug Log value false\n";
    // The session has to run inside the scratch directory, since the engine creates io_log.txt in
    // its working directory.
    EngineResult r = run_engine(session, {}, dir);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out_lines(), (Lines{ID_LINE, "readyok", "readyok"}));
    EXPECT_EQ(whole_file(dir + "/io_log.txt"), logged);

    // The log is appended to across runs; end of input with the log on ends
    // the session as without it.
    r = run_engine("setoption name Write Debug Log value true\nfoo\n", {}, dir);
    EXPECT_EQ(r.exit_code, 0);
    // The second run adds just its traffic after the switch, with no header and without its own
    // "setoption" line, and leaves the first run's text in place.
    EXPECT_EQ(whole_file(dir + "/io_log.txt"), logged + ">> foo\n<< Unknown command: foo\n");
    std::filesystem::remove_all(dir);
}

TEST(UciSession, DebugLogThatCannotBeOpenedChangesNothing) {
    const std::string dir = scratch_directory("io-log-blocked");
    std::filesystem::create_directory(dir + "/io_log.txt");  // a directory cannot be opened as the log
    EngineResult r = run_engine("setoption name Write Debug Log value true\nisready\nuci\nfoo\n", {}, dir);
    EXPECT_EQ(r.exit_code, 0);
    Lines lines = r.out_lines();
    // The 20 lines are the identification line, one "readyok", 17 lines of "uci" reply (two id
    // lines, a blank, 13 options, "uciok") and the unknown command. That puts "uciok" at index 18;
    // an added option raises all of these numbers by one.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[1], "readyok");
    EXPECT_EQ(lines[18], "uciok");
    EXPECT_EQ(lines[19], "Unknown command: foo");
    std::filesystem::remove_all(dir);
}

// The default 16 MB table and a table of a "Hash" change are resident by
// the "readyok" that follows them.
TEST(UciSession, TheTableIsResidentAtReadyok) { expect_table_resident_at_readyok(16); }

TEST(UciSession, FailedTableAllocationEndsTheProcess) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "sanitizer runtimes need more address space than the limit allows";
#endif
    // Under a small address-space limit the largest table cannot be had.
    EngineProcess engine({"-c", std::string("ulimit -v 600000 && exec ") + QUARNEL_PROGRAM}, "", "/bin/sh");
    // The first "readyok" proves that the engine started under the limit; the second "isready"
    // must stay unanswered, because the process ends with code 1 once the large table is refused.
    engine.send("isready\nsetoption name Hash value 2048\nisready\n");
    EngineResult r = engine.finish();
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out_lines(), (Lines{ID_LINE, "readyok"}));
    EXPECT_EQ(r.err, "Failed to allocate 2048MB for transposition table.\n");
}

TEST(UciSession, BenchWithMissingFileSearchesNothing) {
    EngineResult r;
    Lines lines = replies("bench 16 1 1 nosuchfile\nisready\n", &r);
    EXPECT_EQ(lines, (Lines{"readyok"}));
    // Comparing all of standard error also shows that no summary is printed. A file that cannot be
    // opened ends the bench alone, and the session goes on to answer "isready".
    EXPECT_EQ(r.err, "Unable to open file nosuchfile\n");
    // A directory is no file of positions.
    lines = replies("bench 16 1 1 . perft\nisready\n", &r);
    EXPECT_EQ(lines, (Lines{"readyok"}));
    EXPECT_EQ(r.err, "Unable to open file .\n");
}

TEST(UciSession, BenchPerftOverPositionFileAndCurrent) {
    const std::string dir = scratch_directory("bench-file");
    {
        // The inner block closes the stream, so the text is on disk before the engine opens the
        // file. The lines cover a plain FEN, an empty line, one that is no position, and one
        // ending in CR LF.
        std::ofstream file(dir + "/positions.txt");
        file << START << "\n"
             << "\n"
             << "not a position\n"
             << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\r\n";
    }
    EngineResult r = run_engine("bench 16 1 2 positions.txt perft\nd\n", {}, dir);
    EXPECT_EQ(r.exit_code, 0);
    // Depth 2 gives 400 nodes from the start position and 2039 from the last line, 2439 together.
    // The empty and invalid lines are not numbered either, so the progress ends at 2/2.
    EXPECT_EQ(nodes_searched(r.err), 400 + 2039);
    EXPECT_NE(r.err.find("\nPosition: 2/2\n"), std::string::npos);
    EXPECT_EQ(r.err.find("\nPosition: 3/"), std::string::npos);
    EXPECT_NE(r.err.find("not a position"), std::string::npos);  // noted, skipped
    // The board is left at the last position of the list.
    EXPECT_EQ(fens_of(r.out_lines()).back(),
              "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");

    // The word "current" takes the session's board instead of a file: after e2e4 Black has 20
    // moves, which is the total at depth 1.
    r = run_engine("position startpos moves e2e4\nbench 16 1 1 current perft\n", {}, dir);
    EXPECT_EQ(nodes_searched(r.err), 20);

    {
        std::ofstream file(dir + "/empty.txt");
        file << "\n\n";
    }
    r = run_engine("bench 16 1 3 empty.txt perft\n", {}, dir);
    // A file without positions still prints a summary, with total 0; nodes_searched would return
    // -1 if there were none.
    EXPECT_EQ(nodes_searched(r.err), 0);
    EXPECT_EQ(r.err.find("Position:"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Whether the wanted lines appear in the output in this order (other lines,
// such as a search's "info" lines, may stand between them).
bool holds_in_order(const Lines& lines, const Lines& wanted) {
    // Takes the earliest match for each wanted line, which finds an ordered match whenever one
    // exists. The step past a match makes a repeated wanted line need its own occurrence, as the
    // several "No such option: " lines do. An empty wanted list always holds.
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

std::size_t count_prefixed(const Lines& lines, const std::string& prefix) {
    return std::size_t(std::count_if(lines.begin(), lines.end(),
                                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST(UciSession, GarbledInputNeverBreaksTheEngine) {
    const std::string start_fen_line = std::string("Fen: ") + START;
    const std::string long_word(1 << 20, 'x');
    const struct {
        const char* label;
        // A std::string, because the binary case contains a zero byte that would end a C string.
        // Its literals therefore carry explicit lengths (21 for the session, 25 for the echoed
        // line), which must be recounted when the text is edited.
        std::string session;
        // The long move list shows how a wanted line is derived: 2000 rounds of four knight moves
        // are 8000 plies without a capture or pawn move, so the FEN ends in 8000 and move number 1
        // + 8000 / 2 = 4001.
        Lines wanted;             // in this order, before the closing "readyok"
        // A "bench" that searches adds one as well, as in the row of bench words, where the two
        // perft benches add none. In the last row the "go infinite" gets no "stop", yet it must
        // still report its move, making 2 with the "go depth 2".
        std::size_t bestmoves;    // one per "go"
    } cases[] = {
        {"empty fen", "position fen\nd\n", {"info string Invalid FEN: ", start_fen_line}, 0},
        {"fen of moves only", "position fen moves e2e4\nd\n", {"info string Invalid FEN: ", start_fen_line}, 0},
        {"startpos with an empty move list", "position startpos moves\nd\n", {start_fen_line}, 0},
        {"no position word", "position\nposition moves e2e4\nd\n", {start_fen_line}, 0},
        {"fen with huge and negative counters",
         "position fen k7/8/8/8/8/8/8/K7 w - - 99999999999 99999999999\ngo depth 3\n"
         "position fen k7/8/8/8/8/8/8/K7 b - - -5 -7\ngo depth 3\nd\neval\n",
         {},
         2},
        {"go keywords without values", "go depth\ngo wtime\ngo nodes\ngo searchmoves\ngo ponder\nstop\n", {}, 5},
        {"go numbers out of range",
         "go depth 99999999999 infinite\ngo nodes 99999999999999999999 depth 2\ngo movetime 3000000000\n", {}, 3},
        {"go negative numbers",
         "go depth -5\ngo movetime -5\ngo nodes -5\n"
         "go wtime -2147483648 btime -2147483648 winc -2147483648 binc -2147483648 movestogo -2147483648\n",
         {},
         4},
        {"go extreme clocks", "go wtime 2147483647 btime 2147483647 winc 2147483647 binc 2147483647 movestogo 1\n"
                              "stop\ngo depth 1 searchmoves zz 0000 e2e4 a1a1\n",
         {},
         2},
        {"perft depth words", "perft\nperft -3\nperft 99999999999\nperft 1 2 3\nperft depth 1\n", {"a2a3: 1"}, 0},
        {"bench words out of range", "bench 0 0 0 current perft\nbench x y z current perft\nbench 16 1 1 current\n",
         {"a2a3: 1"},
         1},
        {"setoption without name or value",
         "setoption\nsetoption name\nsetoption value 3\nsetoption Hash value 3\nsetoption name Hash value\n"
         "setoption name Hash value 99999999999999999999\nsetoption name Contempt value -99999999999999999999\n"
         "setoption name Threads value 1 2 3\nsetoption name value value value\n",
         {"No such option: ", "No such option: ", "No such option: 3", "No such option: ", "No such option: "},
         0},
        {"binary bytes", std::string("\x01\x02\xff\xfe zz\nisready\0\n\r\n\t\n", 21),
         {std::string("Unknown command: \x01\x02\xff\xfe zz"), std::string("Unknown command: isready\0", 25),
          "Unknown command: ", "Unknown command: \t"},
         0},
        {"very long lines", long_word + "\ngo " + repeated("depth ", 50000) + "\nsetoption name " +
                                repeated("a ", 50000) + "value 1\n",
         {"Unknown command: " + long_word}, 1},
        {"long move list", "position startpos moves " + repeated("g1f3 g8f6 f3g1 f6g8 ", 2000) + "\nd\ngo depth 2\n",
         {"Fen: rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 8000 4001"}, 1},
        {"commands during a search",
         "go infinite\n\x01\nsetoption name Threads value 3\nposition fen\nflip\nd\neval\nucinewgame\ngo depth 2\n",
         {"info string Invalid FEN: "}, 2},
    };
    for (const auto& c : cases) {
        // The added "isready" proves that the engine still answers after the garbage. It is wanted
        // last, so its reply has to come after the case's other lines.
        EngineResult r = run_engine(c.session + "isready\n", {}, "", 20000);
        EXPECT_FALSE(r.timed_out) << c.label;
        EXPECT_EQ(r.exit_code, 0) << c.label;
        Lines lines = r.out_lines();
        // Fatal because front() needs a line; a failure here ends the whole test, and the
        // remaining cases do not run.
        ASSERT_FALSE(lines.empty()) << c.label;
        EXPECT_EQ(lines.front(), ID_LINE) << c.label;
        Lines wanted = c.wanted;
        wanted.push_back("readyok");
        EXPECT_TRUE(holds_in_order(lines, wanted)) << c.label;
        EXPECT_EQ(count_prefixed(lines, "bestmove "), c.bestmoves) << c.label;
    }
}

// "go" words read into the limits, without starting a search.
SearchLimits go_limits(const std::string& words, const char* fen = START_FEN) {
    // The tables have to be built before a board is set up, since this test process does not go
    // through the engine's own start. The board is needed because the words after "searchmoves"
    // are turned into moves on it.
    ensure_engine_tables();
    Board board;
    set_from_fen(board, fen, false, nullptr);
    std::istringstream stream(words);
    return parse_go_limits(board, stream);
}

TEST(GoLimits, ReadsEveryField) {
    // The fields get distinct values, so a word stored in the wrong field shows up. The node count
    // of 5000000000 is above 4294967296 and therefore fails in any 32-bit field.
    SearchLimits l = go_limits("wtime 300000 btime -5 winc 2000 binc 1000 movestogo 40 depth 7 movetime 1500 "
                               "mate 3 nodes 5000000000 infinite ponder");
    EXPECT_EQ(l.time[WHITE], 300000);
    EXPECT_EQ(l.time[BLACK], -5);
    EXPECT_EQ(l.increment[WHITE], 2000);
    EXPECT_EQ(l.increment[BLACK], 1000);
    EXPECT_EQ(l.moves_to_go, 40);
    EXPECT_EQ(l.depth, 7);
    EXPECT_EQ(l.move_time, 1500);
    EXPECT_EQ(l.mate, 3);
    EXPECT_EQ(l.nodes, 5000000000LL);
    EXPECT_EQ(l.infinite, 1);
    EXPECT_EQ(l.ponder.load(), 1);
    EXPECT_TRUE(l.search_moves.empty());
    // The clocks are set, but the line also holds a depth, a move time, a mate, a node limit and
    // "infinite". The loop at the end of this test shows that any one of these is enough to switch
    // time management off; "ponder" alone is not, nor is an empty line.
    EXPECT_FALSE(l.uses_time_management());

    SearchLimits empty = go_limits("");
    EXPECT_EQ(empty.time[WHITE], 0);
    EXPECT_EQ(empty.depth, 0);
    EXPECT_EQ(empty.nodes, 0);
    EXPECT_EQ(empty.ponder.load(), 0);
    EXPECT_TRUE(empty.uses_time_management());
    EXPECT_TRUE(go_limits("wtime 1000 btime 1000 ponder").uses_time_management());
    for (const char* word : {"depth 1", "nodes 1", "movetime 1", "mate 1", "infinite"})
        EXPECT_FALSE(go_limits(word).uses_time_management()) << word;
}

TEST(GoLimits, UnknownWordsAreSkippedAndABadNumberEndsTheLine) {
    SearchLimits l = go_limits("foo depth 5 bar");
    EXPECT_EQ(l.depth, 5);
    // The failed number leaves depth at 0 and stops the reading, so the valid "movetime 100"
    // behind it is lost. Fields read before a bad or absent number keep their values, as the next
    // line checks.
    l = go_limits("depth x movetime 100");
    EXPECT_EQ(l.depth, 0);
    EXPECT_EQ(l.move_time, 0);
    l = go_limits("movetime 100 depth");
    EXPECT_EQ(l.move_time, 100);
    EXPECT_EQ(l.depth, 0);
}

TEST(GoLimits, NumbersOutOfRangeReadAsNoNumber) {
    // A number that does not fit its field leaves it at 0 and ends the line.
    const struct {
        // The trailing "infinite" or "depth 4" in most rows is a probe for whether reading went
        // on: after depth 2147483647, the largest 32-bit value, infinite is 1, while after
        // 99999999999 it stays 0. Standard stream extraction stores the type's limit on overflow,
        // so the expected 0 means that such a value must not be kept.
        const char* words;
        int32_t depth;
        int64_t nodes;
        int32_t white_time;
        int32_t infinite;
    } cases[] = {
        {"depth 99999999999 infinite", 0, 0, 0, 0},
        {"depth 2147483647 infinite", 2147483647, 0, 0, 1},
        {"depth -2147483648", -2147483647 - 1, 0, 0, 0},
        {"depth -2147483649 infinite", 0, 0, 0, 0},
        {"wtime 3000000000 depth 4", 0, 0, 0, 0},
        {"nodes 9223372036854775807 depth 4", 4, 9223372036854775807LL, 0, 0},
        {"nodes 99999999999999999999 depth 4", 0, 0, 0, 0},
        {"depth 6 wtime -99999999999 infinite", 6, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SearchLimits l = go_limits(c.words);
        EXPECT_EQ(l.depth, c.depth) << c.words;
        EXPECT_EQ(l.nodes, c.nodes) << c.words;
        EXPECT_EQ(l.time[WHITE], c.white_time) << c.words;
        EXPECT_EQ(l.infinite, c.infinite) << c.words;
    }
}

TEST(GoLimits, SearchmovesTakesTheRestOfTheLine) {
    SearchLimits l = go_limits("depth 3 searchmoves e2e4 wtime 1000 d2d4");
    EXPECT_EQ(l.depth, 3);
    EXPECT_EQ(l.time[WHITE], 0);
    // Four words follow the keyword and four entries result: "wtime" and "1000" are not read as a
    // clock but become MOVE_NONE in their places, which is why White's time is still 0. Words that
    // are no move are kept as entries, not dropped.
    EXPECT_EQ(l.search_moves,
              (std::vector<Move>{make_move_word(SQ_E2, SQ_E4), MOVE_NONE, MOVE_NONE, make_move_word(SQ_D2, SQ_D4)}));
}

TEST(GoLimits, CopyKeepsEveryField) {
    // The numbers run from 1 to 9 without a repeat, so a field that is skipped or swapped in
    // copying is noticed. A field added to SearchLimits needs a word here and a check in the loop.
    SearchLimits l = go_limits("wtime 1 btime 2 winc 3 binc 4 movestogo 5 depth 6 movetime 7 mate 8 nodes 9 "
                               "infinite ponder searchmoves g1f3");
    SearchLimits copy;
    // Assignment and copy construction are separate operations and can each miss a field, so both
    // results go through the same checks.
    copy = l;
    SearchLimits constructed(l);
    for (const SearchLimits* c : {&copy, &constructed}) {
        EXPECT_EQ(c->time[WHITE], 1);
        EXPECT_EQ(c->time[BLACK], 2);
        EXPECT_EQ(c->increment[WHITE], 3);
        EXPECT_EQ(c->increment[BLACK], 4);
        EXPECT_EQ(c->moves_to_go, 5);
        EXPECT_EQ(c->depth, 6);
        EXPECT_EQ(c->move_time, 7);
        EXPECT_EQ(c->mate, 8);
        EXPECT_EQ(c->nodes, 9);
        EXPECT_EQ(c->infinite, 1);
        EXPECT_EQ(c->ponder.load(), 1);
        EXPECT_EQ(c->search_moves, (std::vector<Move>{make_move_word(SQ_G1, SQ_F3)}));
    }
}

}  // namespace
