// The search log of release 4: its score and time columns, the head and
// wrapping of an iteration line, the header and footer texts, and the file
// writes under the two log options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "book/search_log.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "tests/r4/book_support.h"

namespace {

// The tests use this both as the position to set up and as the text expected back from fen_text,
// so it must be spelled exactly as fen_text writes it, counters included.
const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Coordinate texts to moves, played through on a copy of the position.
std::vector<Move> moves_of(const std::string& fen, const std::vector<std::string>& texts) {
    BoardFromFen b(fen);
    std::vector<Move> moves;
    // The records are allocated before the first move is made. Growing the vector inside the loop
    // could relocate a record that the board's state still refers to.
    std::vector<StateRecord> records(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The list is built anew for each text, because a coordinate text has to be matched
        // against the moves legal at that point of the line.
        const LegalMoveArray legal(b.board);
        const Move m = find_move_text(legal, texts[i], false);
        // A failed expectation does not leave the function, and gtest's ASSERT macros cannot be
        // used in one that returns a value. The break below therefore stops before MOVE_NONE is
        // played, and the caller gets the moves found so far.
        EXPECT_NE(m, MOVE_NONE) << texts[i];
        if (m == MOVE_NONE) break;
        moves.push_back(m);
        make_move_checked(b.board, m, records[i]);
    }
    return moves;
}

// A pawn is 198 units and the text rounds to hundredths: 45 / 198 = 0.227 gives +0.23. From 29900
// up the score is a mate, counted in moves from the plies left to 30000: 100 plies give #50. An
// odd ply rounds up for the winning side and down for the losing one, so 29999 is #1 but -29999 is
// -#0.
TEST(R4SearchLog, ScoreText) {
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {0, "+0.00"},  {198, "+1.00"}, {-99, "-0.50"},     {45, "+0.23"},       {-198, "-1.00"}, {1, "+0.01"},
        {-1, "-0.01"}, {396, "+2.00"}, {29899, "+151.01"}, {-29899, "-151.01"}, {29900, "#50"},  {29998, "#1"},
        {29999, "#1"}, {30000, "#0"},  {-29900, "-#50"},   {-29998, "-#1"},     {-29999, "-#0"}, {-30000, "-#0"},
    };
    for (const auto& c : cases) EXPECT_EQ(log_score_text(c.value), c.text) << c.value;
}

// Milliseconds are cut to whole seconds, not rounded: 59999 stays 00:59. The hour field appears
// from 3600000 ms on and is not padded: 3725000 ms is 3725 s, or 1:02:05. A negative time reads as
// zero.
TEST(R4SearchLog, TimeText) {
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},         {999, "00:00"},         {1000, "00:01"},      {75300, "01:15"},
        {59999, "00:59"},     {3599999, "59:59"},     {3600000, "1:00:00"}, {3723000, "1:02:03"},
        {3725000, "1:02:05"}, {36000000, "10:00:00"}, {-5, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(log_time_text(c.ms), c.text) << c.ms;
}

// The columns are 2 for the depth, 8 each for score, time and nodes, and 2 blanks, 28 in all,
// which is the indent the wrapped lines use. Node counts are printed in full up to 999999, then
// cut to thousands with K, and from 1000000000 to millions with M. A depth of three digits is not
// cut but makes the head 29 columns wide.
TEST(R4SearchLog, LineHead) {
    const struct {
        int depth;
        Value value;
        int64_t ms;
        uint64_t nodes;
        const char* text;
    } cases[] = {
        {1, 32, 0, 22, " 1   +0.16   00:00      22  "},
        {12, -30000, 75300, 999999, "12     -#0   01:15  999999  "},
        {7, 29999, 3723000, 1000000, " 7      #1 1:02:03   1000K  "},
        {7, 0, 0, 1500000, " 7   +0.00   00:00   1500K  "},
        {7, 0, 0, 999999999, " 7   +0.00   00:00 999999K  "},
        {7, 0, 0, 1000000000, " 7   +0.00   00:00   1000M  "},
        {7, 0, 0, 2500000000ULL, " 7   +0.00   00:00   2500M  "},
        {100, 0, 0, 0, "100   +0.00   00:00       0  "},
    };
    for (const auto& c : cases) EXPECT_EQ(log_line_head(c.depth, c.value, c.ms, c.nodes), c.text) << c.nodes;
}

TEST(R4SearchLog, Wrapping) {
    // Just the length of the head matters for wrapping, so a filler of the real head's usual width
    // will do.
    const std::string head(28, 'h');
    const std::string indent(28, ' ');
    const std::vector<std::string> twelve(12, "Nf3");  // 28 + 12 * 4 = 76 columns
    std::string row;
    // Every move is followed by a blank, and a wrapped text line keeps that blank before its line
    // break, so the expected texts contain it too.
    for (const std::string& m : twelve) row += m + " ";
    auto twelve_and = [&](const std::vector<std::string>& tail) {
        std::vector<std::string> moves = twelve;
        moves.insert(moves.end(), tail.begin(), tail.end());
        return moves;
    };
    const struct {
        const char* what;
        std::vector<std::string> moves;
        std::string text;
    } cases[] = {
        {"no moves", {}, head},
        {"short line", {"e4", "e5", "Nf3"}, head + "e4 e5 Nf3 "},
        // 76 + 4 = 80: a move that ends at column 80 stays.
        {"ends at column 80", twelve_and({"Nbd2"}), head + row + "Nbd2 "},
        // 76 + 5 = 81: it goes to the next text line.
        {"would pass column 80", twelve_and({"exd8=Q"}), head + row + "\n" + indent + "exd8=Q "},
        // After the first move of the 80-column case the length is 81, so
        // even a two-character move wraps.
        {"after column 80", twelve_and({"Nbd2", "e4"}), head + row + "Nbd2 \n" + indent + "e4 "},
    };
    // The limit applies to the move without its trailing blank: a move stays if the length so far
    // plus its own is at most 80.
    for (const auto& c : cases) EXPECT_EQ(wrap_log_moves(head, c.moves), c.text) << c.what;

    // Long lines wrap again at the same width, every text line under the first move.
    std::vector<std::string> many(40, "Qxd8+");
    // Each move takes 6 columns with its blank. Eight of them fill 28 + 48 = 76 columns, and a
    // ninth would end at 81, so the 40 moves make 5 text lines.
    const std::string text = wrap_log_moves(head, many);
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 81u) << line;  // the blank after the last move may sit in column 81
        if (count > 0) {
            EXPECT_EQ(line.substr(0, 28), indent);
        }
        // This holds for the first text line as well, where the head takes the place of the
        // indent.
        EXPECT_EQ(line.substr(28, 5), "Qxd8+");
    }
    EXPECT_EQ(count, 5);  // 8 moves per text line: a ninth would end in column 81
}

TEST(R4SearchLog, PvLineOnABoard) {
    BoardFromFen b(START);
    // The count is not zero so that it shows in the nodes column and any change made while the
    // line is played can be noticed below.
    b.board.nodes = 95;
    const std::vector<Move> line = moves_of(START, {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"});
    std::vector<Move> closed = line;
    closed.push_back(MOVE_NONE);
    closed.push_back(line[0]);  // after the end: not read
    const std::string fen = fen_text(b.board);
    EXPECT_EQ(log_pv_line(b.board, 2, 16, 0, closed), " 2   +0.08   00:00      95  e4 e5 Nf3 Nc6 Bb5 ");
    EXPECT_EQ(fen_text(b.board), fen);
    EXPECT_EQ(b.board.nodes, 95u) << "writing the log counts no nodes";
    // An equal FEN alone would not show this: the state pointer is back on the board's own start
    // record, so the board no longer refers to a record used while the line was played.
    EXPECT_EQ(b.board.state, &b.board.start_state);
    // Without the closing MOVE_NONE the line ends with the span.
    EXPECT_EQ(log_pv_line(b.board, 2, 16, 0, line), " 2   +0.08   00:00      95  e4 e5 Nf3 Nc6 Bb5 ");
}

TEST(R4SearchLog, PvLineStopsAtAMoveThatIsNotLegal) {
    BoardFromFen b(START);
    std::vector<Move> line = moves_of(START, {"e2e4", "e7e5"});
    line.push_back(make_move_word(SQ_E4, SQ_E5));  // blocked
    // This move is legal after e4 e5, so its absence from the expected text shows that the line
    // ends at the blocked move instead of skipping it.
    line.push_back(make_move_word(SQ_G1, SQ_F3));
    EXPECT_EQ(log_pv_line(b.board, 3, 0, 0, line), " 3   +0.00   00:00       0  e4 e5 ");
    // With no playable first move the result is the bare head, including its two closing blanks.
    EXPECT_EQ(log_pv_line(b.board, 3, 0, 0, std::vector<Move>{MOVE_NULL}), " 3   +0.00   00:00       0  ");
    EXPECT_EQ(fen_text(b.board), START);
}

TEST(R4SearchLog, LongPvLineWrapsWithStandardNotation) {
    const std::vector<std::string> game = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6",
                                           "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6", "c2c3", "e8g8",
                                           "h2h3", "c6a5", "b3c2", "c7c5", "d2d4", "d8c7", "b1d2", "c5d4"};
    BoardFromFen b(START);
    const std::vector<Move> line = moves_of(START, game);
    const std::string text = log_pv_line(b.board, 24, -45, 3725000, line);
    const std::string indent(28, ' ');
    // The first text line is 79 columns long after "d6 ", and c3 would end at 81, so it wraps.
    // Nbd2 names its file because the knight on f3 can reach d2 too, which requires the notation
    // to be made on the position reached at that move.
    EXPECT_EQ(text, "24   -0.23 1:02:05       0  e4 e5 Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5 Bb3 d6 \n" + indent +
                        "c3 O-O h3 Na5 Bc2 c5 d4 Qc7 Nbd2 cxd4 ");
    EXPECT_EQ(fen_text(b.board), START);
}

TEST(R4SearchLog, HeaderText) {
    BoardFromFen b("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 20");
    // The time and increment are passed in already chosen for one side. Choosing them by the side
    // to move belongs to write_search_log_header, which WritesAppendWhileTheLogIsOn checks.
    EXPECT_EQ(log_header_text(b.board, 0, 1, 60000, 500, 30),
              "\nSearching: r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 20\n"
              "infinite: 0 ponder: 1 time: 60000 increment: 500 moves to go: 30\n");
}

// The expected speeds fit nodes x 1000 / (elapsed + 1), which also avoids dividing by zero: 12345
// x 1000 / 1000 = 12345 for 999 ms, and 10 x 1000 / 1 = 10000 for 0 ms. Moves after the second are
// not printed.
TEST(R4SearchLog, FooterText) {
    const struct {
        const char* what;
        std::vector<std::string> line;
        uint64_t nodes;
        int64_t elapsed;
        const char* text;
    } cases[] = {
        {"two moves",
         {"e2e4", "e7e5", "g1f3"},
         12345,
         999,
         "Nodes: 12345\nNodes/second: 12345\nBest move: e4\nPonder move: e5\n"},
        {"one move", {"g1f3"}, 10, 0, "Nodes: 10\nNodes/second: 10000\nBest move: Nf3\nPonder move: (none)\n"},
        {"no move", {}, 0, 0, "Nodes: 0\nNodes/second: 0\nBest move: (none)\nPonder move: (none)\n"},
    };
    for (const auto& c : cases) {
        BoardFromFen b(START);
        b.board.nodes = c.nodes;
        std::vector<Move> line = moves_of(START, c.line);
        // The closing MOVE_NONE is what prints as (none): it stands second in a line of one move
        // and first in an empty one.
        line.push_back(MOVE_NONE);
        EXPECT_EQ(log_footer_text(b.board, line, c.elapsed), c.text) << c.what;
        // The ponder move is written for the position after the best move, so the board must come
        // back unchanged, node count included.
        EXPECT_EQ(fen_text(b.board), START);
        EXPECT_EQ(b.board.nodes, c.nodes) << c.what;
    }
}

TEST(R4SearchLog, FooterChecksAndCastling) {
    const std::string fen = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    BoardFromFen b(fen);
    std::vector<Move> line = moves_of(fen, {"e1g1", "a8a1"});
    line.push_back(MOVE_NONE);
    // Castling puts the white rook on f1, between a1 and the king on g1, so the capture on a1
    // gives no check and carries no check sign.
    EXPECT_EQ(log_footer_text(b.board, line, 1), "Nodes: 0\nNodes/second: 0\nBest move: O-O\nPonder move: Rxa1\n");
    EXPECT_EQ(fen_text(b.board), fen);
}

// The writes read both options anew each time; the fixture puts the two
// log options into the process table and takes them out again.
class R4SearchLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_r4_core_tables();
        for (const char* name : {"Write Search Log", "Search Log Filename"}) {
            // Presence is recorded apart from the value, so that TearDown can tell an option to
            // restore from one to erase.
            had_[name] = Options.contains(name);
            if (had_[name]) saved_[name] = Options[name];
        }
        Options["Write Search Log"] = make_check_option(false);
        // The log goes to the scratch directory. Logging itself starts switched off, and a test
        // that expects output has to turn it on.
        Options["Search Log Filename"] = make_string_option(path("SearchLog.txt"));
    }
    // The option table outlives the test, so entries that were absent before SetUp are erased
    // again rather than left with a scratch path.
    void TearDown() override {
        for (const char* name : {"Write Search Log", "Search Log Filename"}) {
            if (had_[name])
                Options[name] = saved_[name];
            else
                Options.entries.erase(name);
        }
    }

    void set_option(const std::string& name, const std::string& value) { assign_option_value(Options[name], value); }
    std::string path(const std::string& name) const { return scratch_.path(name); }
    static std::string read_file(const std::string& file) { return ScratchDirectory::read(file); }

    ScratchDirectory scratch_;
    std::map<std::string, bool> had_;
    std::map<std::string, EngineOption> saved_;
};

// The header writer takes this type as its limits and reads the fields by these names. The two
// sides have different times and increments, so the header text reveals whose were used.
struct TestLimits {
    int infinite = 0;
    int ponder = 0;
    int time[COLOR_NB] = {1000, 2000};
    int increment[COLOR_NB] = {10, 20};
    int moves_to_go = 5;
};

TEST_F(R4SearchLogFile, WritesAppendWhileTheLogIsOn) {
    BoardFromFen b("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    const std::string fen = fen_text(b.board);
    const std::vector<Move> line = moves_of(fen, {"e7e5", "g1f3"});
    set_option("Write Search Log", "true");
    const std::string file = path("SearchLog.txt");
    {
        // The inner block closes the stream, so the old text is in the file before the log is
        // opened for appending.
        std::ofstream out(file);
        out << "old\n";
    }
    write_search_log_header(b.board, TestLimits{});
    write_search_log_line(b.board, 1, 20, 10, line);
    write_search_log_footer(b.board, line, 10);
    // Black is to move, so the header must show 2000 and 20, the second values of TestLimits. The
    // score 20 / 198 = 0.101 gives +0.10.
    const std::string one_search =
        "\nSearching: " + fen + "\ninfinite: 0 ponder: 0 time: 2000 increment: 20 moves to go: 5\n" +
        " 1   +0.10   00:00       0  e5 Nf3 \n" + "Nodes: 0\nNodes/second: 0\nBest move: e5\nPonder move: Nf3\n";
    EXPECT_EQ(read_file(file), "old\n" + one_search);

    // The name is read at each write.
    set_option("Search Log Filename", path("Other Log.txt"));
    write_search_log_line(b.board, 2, -20, 10, line);
    EXPECT_EQ(read_file(path("Other Log.txt")), " 2   -0.10   00:00       0  e5 Nf3 \n");
    // The first file has not grown, so the renamed log received the line alone.
    EXPECT_EQ(read_file(file), "old\n" + one_search);
}

TEST_F(R4SearchLogFile, NothingIsWrittenWhileTheLogIsOff) {
    BoardFromFen b(START);
    const std::vector<Move> line = moves_of(START, {"e2e4"});
    const std::string file = path("SearchLog.txt");
    write_search_log_header(b.board, TestLimits{});
    write_search_log_line(b.board, 1, 0, 0, line);
    write_search_log_footer(b.board, line, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    {
        std::ofstream out(file);
        out << "kept";
    }
    // The stamp is read after the stream has closed, since a later flush would change it.
    const auto stamp = std::filesystem::last_write_time(file);
    write_search_log_header(b.board, TestLimits{});
    write_search_log_line(b.board, 1, 0, 0, line);
    write_search_log_footer(b.board, line, 0);
    EXPECT_EQ(read_file(file), "kept");
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
}

TEST_F(R4SearchLogFile, AnUnwritableLogLosesTheWriteOnly) {
    BoardFromFen b(START);
    b.board.nodes = 77;
    const std::vector<Move> line = moves_of(START, {"e2e4", "e7e5"});
    set_option("Write Search Log", "true");
    // The names are a file in a missing directory, a directory itself and an empty name. The last
    // is spelled std::string() because the elements of the braced list must share one type.
    for (const std::string& name : {path("no/such/dir/log.txt"), scratch_.dir(), std::string()}) {
        Options["Search Log Filename"] = make_string_option(name);
        write_search_log_header(b.board, TestLimits{});
        write_search_log_line(b.board, 1, 0, 0, line);
        write_search_log_footer(b.board, line, 0);
        // A failed write must still leave the position and node count as they were, since a search
        // would go on using the board.
        EXPECT_EQ(fen_text(b.board), START);
        EXPECT_EQ(b.board.nodes, 77u);
    }
    // The next write to a good name works again.
    Options["Search Log Filename"] = make_string_option(path("SearchLog.txt"));
    write_search_log_line(b.board, 1, 0, 0, line);
    // The file holds this one line, so nothing from the failed writes turns up later.
    EXPECT_EQ(read_file(path("SearchLog.txt")), " 1   +0.00   00:00      77  e4 e5 \n");
}

}  // namespace
