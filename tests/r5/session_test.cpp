// End-to-end sessions through the built quarnel-5: the start-up line and
// "uci" byte for byte, the command loop, keys beside quarnel-4's, the debug
// log, the benchmark's words, and commands beside a running search.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/keys.h"
#include "core/release5_board.h"
#include "tests/engine_process.h"
#include "tests/engine_tables.h"
#include "tests/r5/option_rows.h"
#include "tests/session_support.h"
#include "tests/table_residency_session.h"
#include "tests/transcript_support.h"

namespace {

const char* const ID_LINE = "Quarnel 5 by the Quarnel developers";
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

using Lines = TranscriptLines;

Lines replies(const std::string& session, EngineResult* result = nullptr, const std::string& directory = "") {
    return transcript_replies(QUARNEL_PROGRAM, ID_LINE, session, result, directory);
}

TEST(R5Session, StartUpLineAndUciReply) {
    EngineResult r = run_engine("quit\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string(ID_LINE) + "\n");
    EXPECT_EQ(r.err, "");
    // The end of input counts as "quit".
    r = run_engine("");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string(ID_LINE) + "\n");

    r = run_engine("uci\n");
    EXPECT_EQ(r.out, std::string(ID_LINE) + "\n" + r5_uci_reply());
    EXPECT_NE(r.out.find("id author the Quarnel developers\n\noption name Write Debug Log"), std::string::npos);
}

// The default 32 MB table and a table of a "Hash" change are resident by
// the "readyok" that follows them.
TEST(R5Session, TheTableIsResidentAtReadyok) { expect_table_resident_at_readyok(32); }

TEST(R5Session, OptionRules) {
    const Lines lines = replies(
        "setoption name Max Threads per Split Point value 5\n"
        "setoption name Idle Threads Sleep value true\n"
        "setoption name UCI_AnalyseMode value true\n"
        "setoption name uci_analysemode value true\n"
        // Names without regard to case; refused values and buttons say nothing.
        "setoption name hash value 16385\n"
        "setoption name HASH value 0\n"
        "setoption name Threads value 129\n"
        "setoption name threads value 2\n"
        "setoption name Clear Hash\n"
        "setoption name Slow Mover value 9\n"
        "setoption name Write Search Log value maybe\n"
        "setoption name Search Log Filename value my log.txt\n"
        "setoption name No Such\n"
        "setoption\n"
        "isready\n");
    EXPECT_EQ(lines, (Lines{"No such option: Max Threads per Split Point", "No such option: Idle Threads Sleep",
                            "No such option: UCI_AnalyseMode", "No such option: uci_analysemode",
                            "No such option: No Such", "No such option: ", "readyok"}));
}

TEST(R5Session, CommandLoop) {
    struct Case {
        const char* session;
        Lines expected;
    } cases[] = {
        {"ucinewgame\nisready\n", {"readyok"}},
        // A line without any word runs the word before it again; on the very
        // first line there is none.
        {"\nisready\n\n \n", {"Unknown command: ", "readyok", "readyok", "readyok"}},
        {"perft\nperft x\ndivide\ndivide y3\ndivide 99999999999\n",
         {"Unknown command: perft", "Unknown command: perft x", "Unknown command: divide",
          "Unknown command: divide y3", "Unknown command: divide 99999999999"}},
        // After "perft 1" a blank line is "perft" without a depth.
        {"perft 1\n\n", {"Unknown command: "}},
        {"foo bar\nposition\nposition nonsense\nisready\n", {"Unknown command: foo bar", "readyok"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replies(c.session), c.expected) << c.session;
    }

    // Which moves "position" plays: "startpos" takes the next word, whatever
    // it is, and the first word that is no legal move ends the list.
    const struct {
        const char* position;
        const char* fen;
    } positions[] = {
        {"startpos e2e4", START},
        {"startpos moves e2e4 e7e5 xx d2d4", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"},
        {"fen 8/8/8/8/8/8/8/K6k w - - 0 1 moves a1b1", "8/8/8/8/8/8/8/1K5k b - - 1 1"},
        {"fen 8/8/8/8/8/8/8/8 w - - 0 1", START},
        {"startpos moves e2e4\nflip", "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    };
    for (const auto& p : positions) {
        const Lines fens = values_after(replies(std::string("position ") + p.position + "\nd\n"), "Fen: ");
        EXPECT_EQ(fens, (Lines{p.fen})) << p.position;
    }

    // "searchmoves" takes every word after it: xx adds a move no root move
    // matches. (The search that serves this release adds a ponder move only
    // when it has one.)
    const Lines searched = replies("go depth 3 searchmoves a2a3 xx\nisready\n");
    EXPECT_EQ(count_prefix(searched, "bestmove a2a3"), 1);

    // The arguments run once as one command line, each followed by a blank.
    EngineResult r = run_engine("", {"perft", "2"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.err.find("\nPerft 2 leaf nodes: 400\n"), std::string::npos);
    r = run_engine("isready\n", {"no", "such", "command"});
    EXPECT_EQ(r.out_lines(), (Lines{ID_LINE, "Unknown command: no such command "}));
}

// "key" and "d" as text: the keys in 16 upper-case hexadecimal digits, the
// diagram with its line end.
TEST(R5Session, KeyAndDiagramReplies) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, START, false, nullptr);
    const Lines lines = replies("key\nd\n");
    const Lines diagram = lines_of(board_diagram(board, MOVE_NONE));
    ASSERT_EQ(lines.size(), 3 + diagram.size());
    EXPECT_EQ(lines[0], "position key: 5F299FE070F04003");
    EXPECT_EQ(lines[1].substr(0, 14), "material key: ");
    EXPECT_EQ(lines[2], "pawn key:     C24B9216B951634E");
    EXPECT_EQ(Lines(lines.begin() + 3, lines.end()), diagram);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], " +---+---+---+---+---+---+---+---+");
    EXPECT_EQ(lines.back().substr(0, 13), "Legal moves: ");
}

// Position and pawn keys are release 4's; the material keys differ by the
// two kings' count keys alone.
TEST(R5Session, KeysBesideRelease4s) {
    ensure_engine_tables();
    const struct {
        const char* fen;
        bool chess960;
    } positions[] = {
        {START, false},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w Kq - 0 1", false},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", false},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", false},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", false},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", false},
        {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", false},
        {"8/8/8/8/8/8/8/K6k w - - 0 1", false},
        {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true},
        {"1rk3r1/pppppppp/8/8/8/8/PPPPPPPP/1RK3R1 w GBgb - 0 1", true},
    };
    std::string session;
    bool chess960 = false;
    for (const auto& p : positions) {
        if (p.chess960 != chess960) {
            chess960 = p.chess960;
            session += std::string("setoption name UCI_Chess960 value ") + (chess960 ? "true" : "false") + "\n";
        }
        session += std::string("position fen ") + p.fen + "\nkey\n";
    }
    session += "quit\n";
    const Lines ours = replies(session);
    const Lines theirs = transcript_replies(QUARNEL_OTHER_PROGRAM, "Quarnel 4 by the Quarnel developers", session);
    const Lines our_keys = values_after(ours, "position key: "), their_keys = values_after(theirs, "position key: ");
    const Lines our_pawns = values_after(ours, "pawn key:     "), their_pawns = values_after(theirs, "pawn key:     ");
    const Lines our_material = values_after(ours, "material key: ");
    const Lines their_material = values_after(theirs, "material key: ");
    ASSERT_EQ(our_keys.size(), std::size(positions));
    ASSERT_EQ(their_keys.size(), std::size(positions));
    EXPECT_EQ(our_keys, their_keys);
    EXPECT_EQ(our_pawns, their_pawns);
    const HashKey kings = PieceSquareKeys[WHITE][KING][0] ^ PieceSquareKeys[BLACK][KING][0];
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < our_keys.size(); ++i) {
        EXPECT_EQ(std::stoull(our_material[i], nullptr, 16) ^ std::stoull(their_material[i], nullptr, 16), kings)
            << positions[i].fen;
        distinct.insert(our_keys[i]);
    }
    // Castling rights and en passant change the key.
    EXPECT_EQ(distinct.size(), std::size(positions));
}

TEST(R5Session, DebugLogRecordsConsoleTraffic) {
    const std::string dir = fresh_directory("r5-io-log");
    replies("setoption name Write Debug Log value True\nisready\n", nullptr, dir);
    EXPECT_FALSE(std::filesystem::exists(dir + "/io_log.txt"));

    // Set twice, the log is opened once; standard error (the perft lines) is
    // not logged; off again, the console has its own streams.
    EngineResult r;
    const Lines lines = replies(
        "setoption name Write Debug Log value true\n"
        "setoption name write debug log value true\n"
        "isready\n"
        "perft 1\n"
        "setoption name Write Debug Log value false\n"
        "isready\n",
        &r, dir);
    EXPECT_EQ(lines, (Lines{"readyok", "readyok"}));
    EXPECT_NE(r.err.find("Perft 1 leaf nodes: 20"), std::string::npos);
    const std::string logged =
        ">> setoption name write debug log value true\n"
        ">> isready\n"
        "<< readyok\n"
        ">> perft 1\n"
        ">> setoption name Write Debug Log value false\n";
    EXPECT_EQ(whole_file(dir + "/io_log.txt"), logged);

    // Appended across runs; a multi-line reply marks each of its lines.
    replies("setoption name Write Debug Log value true\nfoo\nkey\n", nullptr, dir);
    const std::string text = whole_file(dir + "/io_log.txt");
    EXPECT_EQ(text.substr(0, logged.size()), logged);
    EXPECT_NE(text.find(">> foo\n<< Unknown command: foo\n>> key\n<< position key: "), std::string::npos) << text;
    EXPECT_NE(text.find("\n<< material key: "), std::string::npos);
    EXPECT_NE(text.find("\n<< pawn key:     "), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(R5Session, BenchmarkWords) {
    EngineResult r;
    // Thirty built-in positions at depth 1.
    Lines lines = replies("bench 16 1 1\n", &r);
    EXPECT_EQ(count_prefix(lines, "bestmove "), 30);
    EXPECT_NE(r.err.find("\nPosition: 30/30\n"), std::string::npos);
    EXPECT_EQ(r.err.find("/31"), std::string::npos);
    EXPECT_EQ(benchmark_node_totals(r.err).size(), 1u);

    // A node limit on the current position; the loop's board stays.
    lines = replies("position startpos moves e2e4\nbench 16 1 500 current nodes\nd\n", &r);
    EXPECT_EQ(count_prefix(lines, "bestmove "), 1);
    EXPECT_NE(r.err.find("\nPosition: 1/1\n"), std::string::npos);
    EXPECT_EQ(values_after(lines, "Fen: "),
              (Lines{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"}));

    // A position file: empty lines do not count.
    const std::string dir = fresh_directory("r5-bench-file");
    std::ofstream(dir + "/positions.txt") << START << "\n\n8/8/8/8/8/8/8/K6k w - - 0 1\n\n";
    replies("bench 16 1 2 positions.txt perft\n", &r, dir);
    EXPECT_NE(r.err.find("\nPosition: 2/2\n"), std::string::npos);
    EXPECT_EQ(benchmark_node_totals(r.err), std::vector<long long>{400 + 9});

    // A missing file: the message and no totals.
    replies("bench 16 1 2 no-such-file.txt perft\n", &r, dir);
    EXPECT_EQ(r.err, "Unable to open file no-such-file.txt\n");
    std::filesystem::remove_all(dir);
}

// Commands that must not run beside a search end it first; the others
// leave it running. Every "go" ends in one "bestmove", and nothing hangs.
TEST(R5Session, CommandsBesideARunningSearch) {
    for (const char* command : {"divide 2", "perft 2", "bench 16 1 1 current", "go depth 1",
                                "setoption name Hash value 2", "setoption name Threads value 2"}) {
        Session session;
        session.send("go infinite\n");
        session.send(std::string(command) + "\nisready\n");
        const std::vector<std::string> lines = session.until_line("readyok", 20000);
        ASSERT_FALSE(lines.empty()) << command;
        // The infinite search has ended with its bestmove before readyok.
        EXPECT_GE(count_prefix(lines, "bestmove "), 1) << command;
        EXPECT_EQ(session.quit().exit_code, 0) << command;
    }
    // Others answer while the search runs on.
    Session session;
    session.send("go infinite\nisready\nkey\nd\n");
    const std::vector<std::string> lines = session.until_line("Legal moves: ", 20000);
    EXPECT_EQ(count_prefix(lines, "bestmove "), 0);
    session.send("stop\n");
    EXPECT_FALSE(session.until_line("bestmove ", 20000).empty());
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R5Session, GarbledInputChangesNothing) {
    const Lines lines = replies(
        "position fen 8/8/8/8/8/8/8/8 w - - 0 1\n"
        "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR w KQkq - 0 1\n"
        "position fen\n"
        "go wtime x btime -5 movestogo -1 depth\n"
        "setoption name Hash value 99999999999999999999\n"
        "setoption name Contempt Factor value -99999999999999999999\n"
        "divide -5\n"
        "perft -2147483648\n"
        "bench x y z current perft\n"
        "bench 0 0 0 current divide\n"
        "isready\n"
        "d\n");
    EXPECT_EQ(values_after(lines, "Fen: "), (Lines{START}));
    EXPECT_EQ(count_prefix(lines, "info string Invalid FEN: "), 3);
    EXPECT_EQ(count_prefix(lines, "readyok"), 1);
}

}  // namespace
