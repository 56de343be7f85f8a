// End-to-end sessions through the built quarnel-tessel: the start-up line
// and the "uci" reply byte for byte, the command loop's cases, keys beside
// quarnel-4's, perft against the published counts, the benchmark with its
// position sources, a search to depth 8, and the I/O log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/benchmark_driver.h"
#include "protocol/coordinate_text.h"
#include "protocol/r4/uci.h"
#include "tests/engine_process.h"
#include "tests/move_support.h"
#include "tests/movegen_checks.h"
#include "tests/perft_rows.h"
#include "tests/r4/book_support.h"
#include "tests/r4/core_support.h"
#include "tests/session_support.h"
#include "tests/table_residency_session.h"
#include "tests/tessel/tessel_options.h"
#include "tests/transcript_support.h"

namespace {

const char* const TESSEL_ID = "Quarnel Tessel by the Quarnel developers";
using Lines = std::vector<std::string>;

const char* const BASE_ID = "Quarnel 4 by the Quarnel developers";

// One whole session: what it printed, and its standard-output lines after
// the identification line.
struct Transcript {
    EngineResult result;
    Lines lines;
};

Transcript transcript(const std::string& input, const std::string& directory = "", int timeout_ms = 20000,
                      const std::string& program = QUARNEL_PROGRAM, const std::string& id = TESSEL_ID) {
    Transcript t;
    t.lines = transcript_replies(program, id, input, &t.result, directory, timeout_ms);
    return t;
}

// The whole lines that begin with the prefix.
Lines with_prefix(const Lines& lines, const std::string& prefix) {
    Lines found;
    for (const std::string& value : values_after(lines, prefix)) found.push_back(prefix + value);
    return found;
}

// Every "Perft N leaf nodes: C" count of the standard-error text, in order.
std::vector<uint64_t> perft_counts(const std::string& err) {
    std::vector<uint64_t> counts;
    for (const std::string& line : lines_of(err)) {
        const std::size_t at = line.find(" leaf nodes: ");
        if (starts_with(line, "Perft ") && at != std::string::npos) counts.push_back(std::stoull(line.substr(at + 13)));
    }
    return counts;
}

// A scratch working directory, removed with its files at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name) : path_(fresh_directory("tessel-" + name)) {}
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::string& str() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// ---------------------------------------------------------------------------
// Start-up and "uci"
// ---------------------------------------------------------------------------

TEST(TesselUciSession, StartUpLineAlone) {
    for (const char* input : {"quit\n", ""}) {
        const EngineResult r = run_engine(input);
        EXPECT_EQ(r.out, std::string(TESSEL_ID) + "\n") << "input '" << input << "'";
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.exit_code, 0);
    }
}

// The default 32 MB table and a table of a "Hash" change are resident by
// the "readyok" that follows them.
TEST(TesselUciSession, TheTableIsResidentAtReadyok) { expect_table_resident_at_readyok(32); }

TEST(TesselUciSession, UciReplyByteForByte) {
    const EngineResult r = run_engine("uci\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, std::string(TESSEL_ID) + "\n" + uci_reply_text("Tessel", TESSEL_OPTIONS));
    // Byte for byte, the lines that differ from release 4 and the empty line
    // before the first option.
    EXPECT_NE(r.out.find("\nid author the Quarnel developers\n\noption name Write Debug Log type check default false\n"),
              std::string::npos);
    for (const char* line : {"option name Emergency Base Time type spin default 60 min 0 max 30000\n",
                             "option name Emergency Move Time type spin default 30 min 0 max 5000\n",
                             "option name Slow Mover type spin default 70 min 10 max 1000\n",
                             "option name Clear Hash type button\n", "option name Book File type string default book.bin\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 3 + 32 + 1);
    // The listing shows defaults, whatever was set since.
    const Transcript t = transcript("setoption name Slow Mover value 300\nuci\n");
    EXPECT_EQ(with_prefix(t.lines, "option name Slow Mover "), Lines{"option name Slow Mover type spin default 70 min 10 max 1000"});
}

TEST(TesselUciSession, CommandLineRunsOneCommand) {
    const EngineResult r = run_engine("isready\n", {"go", "depth", "1"});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0);
    const Lines lines = r.out_lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), TESSEL_ID);
    EXPECT_TRUE(starts_with(lines.back(), "bestmove ")) << lines.back();
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    EXPECT_EQ(count_prefix(lines, "readyok"), 0);  // standard input is not read
    EXPECT_EQ(count_prefix(lines, "info depth 1 "), 1);
}

// ---------------------------------------------------------------------------
// The command loop
// ---------------------------------------------------------------------------

TEST(TesselUciSession, PositionCommands) {
    const std::string START(START_FEN);
    const struct Case {
        const char* what;
        std::string input;
        Lines fens;  // the "Fen: " lines of the "d" replies
    } cases[] = {
        {"a move word right after startpos is the dropped word", "position startpos e2e4\nd\n", {START}},
        {"moves up to the first word that is no legal move",
         "position startpos moves e2e4 e7e5 xx d2d4\nd\n",
         {"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"}},
        {"fen without moves takes every word", "position fen 8/8/8/8/8/8/8/K6k b - - 3 40\nd\n",
         {"8/8/8/8/8/8/8/K6k b - - 3 40"}},
        {"fen with moves", "position fen 8/8/8/8/8/8/4P3/K6k w - - 0 1 moves e2e4 h1g2\nd\n",
         {"8/8/8/8/4P3/8/6k1/K7 w - - 1 2"}},
        {"any other first word changes nothing",
         "position startpos moves e2e4\nposition foo bar\nposition\nd\n",
         {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"}},
        {"a FEN text the set-up refuses changes nothing",
         "position startpos moves d2d4\nposition fen xyz w - - 0 1\nd\n",
         {"rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1"}},
        {"flip mirrors the board", "position startpos moves e2e4\nflip\nd\n",
         {"rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"}},
        {"Chess960 castling by the rook's file",
         "setoption name UCI_Chess960 value true\nposition fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves e1h1\nd\n",
         {"4k3/8/8/8/8/8/8/5RK1 b - - 1 1"}},
    };
    for (const Case& c : cases) {
        const Transcript t = transcript(c.input);
        Lines fens;
        for (const std::string& line : with_prefix(t.lines, "Fen: ")) fens.push_back(line.substr(5));
        EXPECT_EQ(fens, c.fens) << c.what;
    }
}

TEST(TesselUciSession, RepliesOfTheLoop) {
    const struct Case {
        const char* what;
        const char* input;
        Lines replies;
    } cases[] = {
        {"ucinewgame writes nothing", "ucinewgame\nisready\n", {"readyok"}},
        {"unknown words", "hello there\nisready\n", {"Unknown command: hello there", "readyok"}},
        {"perft alone is no perft", "perft\n", {"Unknown command: perft"}},
        {"a blank line runs the kept word again", "isready\n\n   \n", {"readyok", "readyok", "readyok"}},
        {"a blank first line", "\nisready\n", {"Unknown command: ", "readyok"}},
        {"setoption with an unknown name", "setoption name No Such value 3\n", {"No such option: No Such"}},
        {"key of the start position",
         "key\n",
         {"position key: 5F299FE070F04003", "material key: 0841BCF2C2F78B46", "pawn key:     C24B9216B951634E"}},
    };
    for (const Case& c : cases) EXPECT_EQ(transcript(c.input).lines, c.replies) << c.what;
}

TEST(TesselUciSession, PerftWordsAndCounts) {
    // "perft N" runs the benchmark on the loop's position with the table
    // size and thread count in force; the board stays where it is.
    const Transcript t = transcript("position startpos moves e2e4\nperft 3\nperft 0\nperft x\nd\n");
    EXPECT_EQ(perft_counts(t.result.err), (std::vector<uint64_t>{13160, 20, 20}));
    EXPECT_EQ(with_prefix(t.lines, "Fen: "),
              Lines{"Fen: rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"});
    EXPECT_NE(t.result.err.find("\nPosition: 1/1\n\nPerft 3 leaf nodes: 13160\n"), std::string::npos)
        << t.result.err;
    EXPECT_NE(t.result.err.find("\nNodes searched  : 13160\n"), std::string::npos);
}

TEST(TesselUciSession, PerftMatchesPublishedCounts) {
    std::string input;
    std::vector<uint64_t> wanted;
    int chess960_rows = 0, standard_rows = 0;
    for (const PerftRow& row : read_perft_rows()) {
        if (row.leaves > 1000000) continue;  // keep the run short
        input += std::string("setoption name UCI_Chess960 value ") + (row.chess960 ? "true" : "false") +
                 "\nposition fen " + row.fen + "\nperft " + std::to_string(row.depth) + "\n";
        wanted.push_back(row.leaves);
        (row.chess960 ? chess960_rows : standard_rows)++;
    }
    ASSERT_GE(chess960_rows, 5);
    ASSERT_GE(standard_rows, 20);
    // The position with the most legal moves fits every move list.
    for (int depth = 1; depth <= 3; ++depth)
        input += "position fen R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1\nperft " +
                 std::to_string(depth) + "\n";
    wanted.insert(wanted.end(), {218, 99, 19073});
    const Transcript t = transcript(input, "", 120000);
    EXPECT_EQ(perft_counts(t.result.err), wanted);
}

// "key" prints what quarnel-4 prints for the same position: the same key
// draw, castling and en-passant keys, and the material key without kings.
TEST(TesselUciSession, KeysEqualRelease4) {
    const struct Position {
        const char* fen;
        bool chess960;
    } positions[] = {
        {START_FEN, false},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", false},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 b - - 0 1", false},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
        {"QQQ1k3/8/8/8/8/8/8/QQQQK3 b - - 0 1", false},
        {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true},
        {"1nbbnrkr/p1p1ppp1/3p4/1p3P1p/3Pq2P/8/PPP1P1P1/QNBBNRKR b Hf - 0 9", true},
    };
    std::string input;
    for (const Position& p : positions)
        input += std::string("setoption name UCI_Chess960 value ") + (p.chess960 ? "true" : "false") +
                 "\nposition fen " + p.fen + "\nkey\n";
    const Transcript tessel = transcript(input);
    const Transcript base = transcript(input, "", 20000, QUARNEL_OTHER_PROGRAM, BASE_ID);
    EXPECT_EQ(tessel.lines.size(), 3 * std::size(positions));
    EXPECT_EQ(tessel.lines, base.lines);
}

// The castling cases counted through "perft": the program's count of the
// legal moves is the list the unit tests check castling in, and the deeper
// counts are quarnel-4's, whose castling answers alike.
TEST(TesselUciSession, PerftOfCastlingCases) {
    ensure_r4_core_tables();
    std::string input;
    std::vector<uint64_t> legal_counts;
    for (const CastlingCase& c : CASTLING_CASES) {
        input += std::string("setoption name UCI_Chess960 value ") + (c.chess960 ? "true" : "false") +
                 "\nposition fen " + c.fen + "\nperft 1\nperft 3\n";
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        legal_counts.push_back(LegalMoveArray(board).size());
    }
    const std::vector<uint64_t> tessel = perft_counts(transcript(input).result.err);
    const std::vector<uint64_t> base =
        perft_counts(transcript(input, "", 20000, QUARNEL_OTHER_PROGRAM, BASE_ID).result.err);
    ASSERT_EQ(tessel.size(), 2 * legal_counts.size());
    for (std::size_t i = 0; i < legal_counts.size(); ++i) {
        EXPECT_EQ(tessel[2 * i], legal_counts[i]) << CASTLING_CASES[i].what;
        EXPECT_EQ(tessel[2 * i + 1], base[2 * i + 1]) << CASTLING_CASES[i].what;
    }
}

TEST(TesselUciSession, SearchmovesAndDecimalAfterKey) {
    // A word that is no legal move adds a move that matches no root move.
    Transcript t = transcript("go depth 3 searchmoves e2e4 xx\n");
    EXPECT_EQ(with_prefix(t.lines, "bestmove ").size(), 1u);
    // " ponder " follows only when the line has a second move (none when
    // "quit" halts the search before its first iteration).
    const std::string best = with_prefix(t.lines, "bestmove ").at(0);
    EXPECT_TRUE(best == "bestmove e2e4" || starts_with(best, "bestmove e2e4 ponder ")) << t.result.out;

    // The hexadecimal key leaves the numbers after it decimal: the same
    // one-thread search prints the same node counts with or without it.
    auto node_counts = [](const Lines& lines) {
        std::vector<uint64_t> nodes;
        for (const std::string& line : lines) {
            InfoLine info;
            if (is_info_depth_line(line) &&
                parse_info_fields(line, {"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"}, info))
                nodes.push_back(info.nodes);
        }
        return nodes;
    };
    Session keyed, plain;
    const Lines with_key = keyed.until_bestmove("key\ngo depth 5\n");
    const Lines without = plain.until_bestmove("go depth 5\n");
    EXPECT_EQ(count_prefix(with_key, "position key: "), 1);
    EXPECT_EQ(node_counts(with_key), node_counts(without));
    EXPECT_GE(node_counts(with_key).size(), 5u);
}

// "searchmoves": each word parsed against the board as it comes, MOVE_NONE
// for one that is no legal move (it matches no root move).
TEST(TesselGoWords, SearchMoves) {
    ensure_r4_core_tables();
    const struct Case {
        const char* fen;
        bool chess960;
        const char* words;
        std::vector<Move> moves;
    } cases[] = {
        {START_FEN, false, "depth 3 searchmoves e2e4 xx", {mv("e2e4"), MOVE_NONE}},
        {START_FEN, false, "searchmoves e7e5 depth 2", {MOVE_NONE, MOVE_NONE, MOVE_NONE}},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", false, "searchmoves e1g1 e1h1", {mv("e1h1c"), MOVE_NONE}},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", true, "searchmoves e1g1 e1h1", {MOVE_NONE, mv("e1h1c")}},
    };
    for (const Case& c : cases) {
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        std::vector<Move> search_moves;
        std::istringstream words(c.words);
        parse_go_limits(board, words, search_moves);
        EXPECT_EQ(search_moves, c.moves) << c.words;
    }
}

// The search's book step reaches Tessel's choice: with "Best Book Move" the
// heaviest entry every time, among lighter entries whose draws release 4
// would still let in; without it, only weighted entries.
TEST(TesselUciSession, BookMovesAtTheRoot) {
    ScratchDir dir("book");
    std::vector<BookFileEntry> entries = {{START_BOOK_KEY, book_word("e2e4"), 9}};
    for (const char* move : {"d2d4", "g1f3", "c2c4", "b1c3", "f2f4", "b2b3", "g2g3"})
        entries.push_back({START_BOOK_KEY, book_word(move), 8});
    std::ofstream(dir.file("best.bin"), std::ios::binary) << book_bytes(entries);
    std::ofstream(dir.file("draw.bin"), std::ios::binary)
        << book_bytes({{START_BOOK_KEY, book_word("e2e4"), 0}, {START_BOOK_KEY, book_word("d2d4"), 5}});
    const struct Case {
        const char* file;
        const char* best;
        const char* move;
    } cases[] = {{"best.bin", "true", "e2e4"}, {"draw.bin", "false", "d2d4"}, {"draw.bin", "true", "d2d4"}};
    for (const Case& c : cases) {
        std::string input = "setoption name OwnBook value true\nsetoption name Best Book Move value " +
                            std::string(c.best) + "\nsetoption name Book File value " + dir.file(c.file) + "\n";
        for (int i = 0; i < 5; ++i) input += "position startpos\ngo depth 20\n";
        const Lines bestmoves = with_prefix(transcript(input).lines, "bestmove ");
        ASSERT_EQ(bestmoves.size(), 5u) << c.file;
        for (const std::string& line : bestmoves)
            // A book move is a one-move line: nothing to ponder on.
            EXPECT_EQ(line, std::string("bestmove ") + c.move) << c.file;
    }
}

// Keys after moves equal the keys of the reached position set up from its
// FEN text.
TEST(TesselUciSession, KeysAfterMovesEqualKeysFromFen) {
    const struct Game {
        const char* start;
        const char* moves;
        bool chess960;
    } games[] = {
        {"startpos", "e2e4 d7d5 e4d5 c7c5 d5c6 g8f6 c6b7 c8d7 b7a8q d8a5 a8b8 d7c8", false},
        {"fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "e1g1 e8c8 a2a4 b4a3 e5f7 h3g2",
         false},
        {"fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "e1h1 e8a8 a1b1 h8h4", true},
        {"startpos", "g1f3 g8f6 f3g1 f6g8 g1f3", false},
    };
    for (const Game& g : games) {
        const std::string chess960 =
            std::string("setoption name UCI_Chess960 value ") + (g.chess960 ? "true" : "false") + "\n";
        const Transcript played = transcript(chess960 + "position " + g.start + " moves " + g.moves + "\nkey\nd\n");
        const Lines fen = with_prefix(played.lines, "Fen: ");
        ASSERT_EQ(fen.size(), 1u) << g.moves;
        const Transcript set = transcript(chess960 + "position fen " + fen[0].substr(5) + "\nkey\n");
        ASSERT_GE(played.lines.size(), 3u) << g.moves;
        EXPECT_EQ(Lines(played.lines.begin(), played.lines.begin() + 3), set.lines) << g.moves;
    }
}

// ---------------------------------------------------------------------------
// The benchmark
// ---------------------------------------------------------------------------

TEST(TesselBenchSession, PositionSources) {
    ScratchDir dir("bench");
    const std::string kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    std::ofstream(dir.file("positions.fen")) << "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1\n\n" << kiwipete << "\n\n";

    // "current": the loop's position, once.
    Transcript t = transcript("position startpos moves e2e4\nbench 16 1 3 current perft\nd\n");
    EXPECT_EQ(perft_counts(t.result.err), (std::vector<uint64_t>{13160}));
    EXPECT_NE(t.result.err.find("\nPosition: 1/1\n"), std::string::npos);

    // A file: its non-empty lines in order; the loop's board stays put.
    t = transcript("position startpos moves d2d4\nbench 16 1 2 " + dir.file("positions.fen") + " perft\nd\n");
    EXPECT_EQ(perft_counts(t.result.err), (std::vector<uint64_t>{191, 2039}));
    EXPECT_NE(t.result.err.find("\nPosition: 1/2\n"), std::string::npos);
    EXPECT_NE(t.result.err.find("\nPosition: 2/2\n"), std::string::npos);
    EXPECT_NE(t.result.err.find("\nNodes searched  : 2230\n"), std::string::npos);
    EXPECT_EQ(with_prefix(t.lines, "Fen: "),
              Lines{"Fen: rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1"});

    // A file that is not there: a note and no totals.
    t = transcript("bench 16 1 2 " + dir.file("missing.fen") + " perft\nisready\n");
    EXPECT_EQ(t.result.err, "Unable to open file " + dir.file("missing.fen") + "\n");
    EXPECT_EQ(t.lines, Lines{"readyok"});

    // A search of the current position prints its lines and one bestmove.
    t = transcript("position fen " + kiwipete + "\nbench 16 1 3 current depth\nd\n");
    EXPECT_EQ(count_prefix(t.lines, "bestmove "), 1);
    EXPECT_GE(count_prefix(t.lines, "info depth 3 "), 1);
    EXPECT_EQ(with_prefix(t.lines, "Fen: "), Lines{"Fen: " + kiwipete});
    EXPECT_NE(t.result.err.find("\n===========================\nTotal time (ms) : "), std::string::npos);
}

TEST(TesselBenchSession, ThirtyBuiltInPositions) {
    ensure_r4_core_tables();
    std::vector<uint64_t> legal_counts;
    for (int i = 0; i < 30; ++i) {
        Board board;
        set_from_fen(board, BENCHMARK_FEN_TEXTS[i], false, nullptr);
        legal_counts.push_back(LegalMoveArray(board).size());
    }
    const Transcript t = transcript("bench 16 1 1 default perft\n");
    EXPECT_EQ(perft_counts(t.result.err), legal_counts);
    EXPECT_NE(t.result.err.find("\nPosition: 30/30\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// A search, and the I/O log
// ---------------------------------------------------------------------------

// Plays a coordinate move text on the board; false when it is no legal move.
bool play(Board& board, const std::string& text, StateRecord& record) {
    const Move m = parse_move_text(board, text);
    if (m == MOVE_NONE) return false;
    make_move_checked(board, m, record);
    return true;
}

TEST(TesselGoSession, DepthEightPlaysLegally) {
    ensure_r4_core_tables();
    const char* const fens[] = {START_FEN, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"};
    for (const char* fen : fens) {
        Session session;
        const Lines lines = session.until_bestmove(std::string("position fen ") + fen + "\ngo depth 8\n", 60000);
        ASSERT_FALSE(lines.empty()) << fen;
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        int last_depth = 0;
        for (const std::string& line : lines) {
            if (!is_info_depth_line(line)) continue;
            InfoLine info;
            ASSERT_TRUE(parse_info_fields(line, {"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"},
                                          info))
                << line;
            EXPECT_GE(info.depth, last_depth) << line;
            last_depth = info.depth;
            // Every principal line is a sequence of legal moves.
            Board board;
            set_from_fen(board, fen, false, nullptr);
            std::vector<StateRecord> records(info.pv.size());
            for (std::size_t i = 0; i < info.pv.size(); ++i) ASSERT_TRUE(play(board, info.pv[i], records[i])) << line;
        }
        EXPECT_EQ(last_depth, 8) << fen;
        // "bestmove M ponder P": every line of depth 8 here has a second move.
        std::istringstream words(lines.back());
        std::string bestmove, move, ponder, second;
        words >> bestmove >> move >> ponder >> second;
        Board board;
        set_from_fen(board, fen, false, nullptr);
        StateRecord record;
        EXPECT_TRUE(play(board, move, record)) << lines.back();
        EXPECT_EQ(ponder, "ponder") << lines.back();
        EXPECT_TRUE(LegalMoveArray(board).contains(parse_move_text(board, second))) << lines.back();
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

TEST(TesselUciSession, DebugLogWritesIoLog) {
    ScratchDir dir("io-log");
    const std::string input =
        "setoption name Write Debug Log value true\n"
        "isready\n"
        "bogus\n"
        "setoption name Write Debug Log value false\n"
        "isready\n";
    const Transcript t = transcript(input, dir.str());
    EXPECT_EQ(t.lines, (Lines{"readyok", "Unknown command: bogus", "readyok"}));
    EXPECT_EQ(whole_file(dir.file("io_log.txt")),
              ">> isready\n"
              "<< readyok\n"
              ">> bogus\n"
              "<< Unknown command: bogus\n"
              ">> setoption name Write Debug Log value false\n");
}

}  // namespace
