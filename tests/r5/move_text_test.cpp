// Release 5's texts: score texts in its own scale (mate 32000, 258 units to
// the pawn), the search log's line wrapping, standard algebraic notation
// and moves read from coordinate text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "book/search_log.h"
#include "core/board.h"
#include "core/movegen.h"
#include "protocol/move_text.h"
#include "protocol/r4/move_text.h"
#include "protocol/san_text.h"
#include "tests/engine_tables.h"
#include "tests/move_support.h"

namespace {

class R5MoveText : public ::testing::Test {
protected:
    void SetUp() override { ensure_engine_tables(); }
    Board board;
    void set(const char* fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
};

TEST_F(R5MoveText, ScoreText) {
    struct Case {
        Value value, alpha, beta;
        const char* text;
    } cases[] = {
        {516, -100, 600, "cp 200"},
        {31999, 0, 31000, "mate 1 lowerbound"},
        {-32000, -31000, 0, "mate 0 upperbound"},
        {0, -1, 1, "cp 0"},
        {257, -32001, 32001, "cp 99"},
        {-257, -32001, 32001, "cp -99"},
        {31879, -32001, 32001, "cp 12356"},
        {31880, -32001, 32001, "mate 60"},
        {-31879, -32001, 32001, "cp -12356"},
        {-31880, -32001, 32001, "mate -60"},
        {31997, -32001, 32001, "mate 2"},
        {-31997, -32001, 32001, "mate -1"},
        // A value equal to both bounds is a lower bound.
        {30, 30, 30, "cp 11 lowerbound"},
        {30, 30, 31, "cp 11 upperbound"},
    };
    for (const Case& c : cases) EXPECT_EQ(score_text(c.value, c.alpha, c.beta), c.text) << c.value;
}

TEST_F(R5MoveText, SearchLogScoreColumn) {
    struct Case {
        Value value;
        const char* text;
    } cases[] = {
        {129, "+0.50"}, {-258, "-1.00"}, {31995, "#3"},   {-31996, "-#2"},     {0, "+0.00"},
        {-1, "-0.00"},  {2580, "+10.00"}, {31880, "#60"}, {31879, "+123.56"}, {-31880, "-#60"},
    };
    for (const Case& c : cases) EXPECT_EQ(log_score_text(c.value), c.text) << c.value;
}

// A new text line whenever a move with its blank would bring the length of
// the whole text (line ends and indents counted) to within its own length
// past a multiple of 80: the first line holds 80 characters of text, the
// next ones fewer.
TEST_F(R5MoveText, SearchLogWrapping) {
    const std::string head(28, 'h');
    const std::vector<std::string> moves(40, "Nf3");
    std::string expected = head;
    for (const std::string& move : moves) {
        if ((expected.size() + 4) % 80 <= 4) expected += "\n" + std::string(28, ' ');
        expected += move + " ";
    }
    const std::string text = wrap_log_moves(head, moves);
    EXPECT_EQ(text, expected);
    // The 13th move reaches 80 exactly and starts the second line.
    const std::string first_line = text.substr(0, text.find('\n'));
    EXPECT_EQ(first_line.size(), 28u + 12 * 4);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    // A move of one character and its blank after 77 characters ends on 79
    // and stays; after 78 it would end on 80 and starts a new line.
    EXPECT_EQ(wrap_log_moves(std::string(77, 'h'), {"e"}), std::string(77, 'h') + "e ");
    EXPECT_EQ(wrap_log_moves(std::string(78, 'h'), {"e"}), std::string(78, 'h') + "\n" + std::string(78, ' ') + "e ");
    // A text of exactly 80 characters leaves the remainder equal to the
    // move's length: that wraps too, and so does every move of a head of 80.
    EXPECT_EQ(wrap_log_moves(std::string(80, 'h'), {"e"}), std::string(80, 'h') + "\n" + std::string(80, ' ') + "e ");
    EXPECT_EQ(wrap_log_moves(std::string(79, 'h'), {"e"}), std::string(79, 'h') + "\n" + std::string(79, ' ') + "e ");
    EXPECT_EQ(wrap_log_moves(std::string(81, 'h'), {"e"}), std::string(81, 'h') + "e ");
}

TEST_F(R5MoveText, SearchLogLineOfAPrincipalLine) {
    set(START_FEN);
    const std::vector<Move> line = {mv("e2e4"), mv("e7e5"), mv("g1f3"), mv("b8c6"), mv("f1b5"), MOVE_NONE};
    const std::string text = log_pv_line(board, 7, 129, 3723000, line);
    EXPECT_EQ(text, log_line_head(7, 129, 3723000, 0) + "e4 e5 Nf3 Nc6 Bb5 ");
    EXPECT_EQ(text.substr(0, 26), " 7   +0.50 1:02:03       0");
    EXPECT_EQ(fen_text(board), START_FEN);
}

TEST_F(R5MoveText, StandardAlgebraicNotation) {
    struct Case {
        const char* fen;
        const char* move;
        const char* text;
    } cases[] = {
        {"4k3/8/8/8/8/5N2/6K1/1N6 w - - 0 1", "b1d2", "Nbd2"},
        // The f3 knight is pinned against its king: nothing to tell apart.
        {"4k3/8/8/8/4b3/5N2/6K1/1N6 w - - 0 1", "b1d2", "Nd2"},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
        {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a1b2", "Qa1b2"},
        {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8q", "exd8=Q+"},
        {"6rk/6pp/7N/8/8/8/8/4K3 w - - 0 1", "h6g4", "Ng4"},
        {"6rk/6pp/7N/8/8/8/8/4K3 w - - 0 1", "h6f7", "Nf7#"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1h1c", "O-O+"},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", "e5f6e", "exf6"},
    };
    for (const Case& c : cases) {
        set(c.fen);
        const Move move = mv(c.move);
        ASSERT_TRUE(LegalMoveArray(board).contains(move)) << c.fen << " " << c.move;
        const std::string before = fen_text(board);
        EXPECT_EQ(san_text(board, move), c.text) << c.fen;
        EXPECT_EQ(fen_text(board), before);
    }
    EXPECT_EQ(san_text(board, MOVE_NONE), "(none)");
    EXPECT_EQ(san_text(board, MOVE_NULL), "(null)");
}

TEST_F(R5MoveText, MovesReadFromCoordinateText) {
    set("k7/4P3/8/8/8/8/8/R3K2R w KQ - 0 1");
    EXPECT_EQ(parse_move_text(board, "e7e8Q"), mv("e7e8q"));
    EXPECT_EQ(parse_move_text(board, "e7e8n"), mv("e7e8n"));
    EXPECT_EQ(parse_move_text(board, "e1g1"), mv("e1h1c"));
    EXPECT_EQ(parse_move_text(board, "e1h1"), MOVE_NONE);
    for (const char* word : {"e7e8", "xx", "", "e7e8qq", "e2e4", "0000", "E1G1"})
        EXPECT_EQ(parse_move_text(board, word), MOVE_NONE) << word;
    set("k7/4P3/8/8/8/8/8/R3K2R w KQ - 0 1", true);
    EXPECT_EQ(parse_move_text(board, "e1h1"), mv("e1h1c"));
    EXPECT_EQ(parse_move_text(board, "e1g1"), MOVE_NONE);
}

}  // namespace
