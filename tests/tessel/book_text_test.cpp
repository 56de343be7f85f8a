// Tessel's choice among a position's book entries (the best-weighted one or
// a weighted draw, never both), the book moves it turns into legal moves,
// and the texts that release 4's move text and search log write over the
// Tessel board: standard notation and the iteration line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book/opening_book.h"
#include "book/search_log.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/r4/move_text.h"
#include "tests/move_support.h"
#include "tests/r4/book_support.h"
#include "tests/r4/core_support.h"

namespace {

// ---------------------------------------------------------------------------
// Book selection
// ---------------------------------------------------------------------------

class TesselBook : public ::testing::Test {
protected:
    void SetUp() override { ensure_r4_core_tables(); }

    // One entry per weight for the board's position, the moves taken in
    // order from `moves`.
    std::string write_position(const Board& board, const std::vector<uint16_t>& weights,
                               const std::vector<const char*>& moves) const {
        std::vector<BookFileEntry> entries;
        for (std::size_t i = 0; i < weights.size(); ++i)
            entries.push_back({book_key(board), book_word(moves[i]), weights[i]});
        // Neighbouring keys on both sides, which must not take part.
        entries.insert(entries.begin(), {book_key(board) - 1, book_word("a2a3"), 60000});
        entries.push_back({book_key(board) + 1, book_word("h2h3"), 60000});
        return scratch_.write("book.bin", book_bytes(entries));
    }

    ScratchDirectory scratch_;
};

const std::vector<const char*> START_MOVES = {"e2e4", "d2d4", "g1f3", "c2c4", "b1c3", "f2f4"};

TEST_F(TesselBook, BestBookMoveTakesTheHighestCount) {
    const struct Case {
        std::vector<uint16_t> weights;
        int chosen;  // index into START_MOVES, -1 for none
    } cases[] = {
        {{5, 3, 5}, 2},       // the last of the highest
        {{3, 5}, 1},
        {{9, 1, 1, 1, 1}, 0},  // light entries never win without a draw
        {{1, 2, 3}, 2},
        {{4, 9, 9, 2}, 2},
        {{0, 0, 0}, 2},        // weights 0 alike: the last
        {{7}, 0},
    };
    BoardFromFen b(START_FEN);
    for (const Case& c : cases) {
        const std::string file = write_position(b.board, c.weights, START_MOVES);
        OpeningBook book(29);
        for (int probe = 0; probe < 20; ++probe) {
            const Move m = probe_book(book, b.board, file, true);
            ASSERT_EQ(m, c.chosen < 0 ? MOVE_NONE : mv(START_MOVES[std::size_t(c.chosen)]))
                << testing::PrintToString(c.weights) << " probe " << probe;
        }
        // No chance was drawn: the generator is where it started.
        ReferenceGenerator untouched(29);
        EXPECT_EQ(book.rng.draw(), untouched.next()) << testing::PrintToString(c.weights);
    }
}

// Without "Best Book Move" each entry of the position, once the weights so
// far add up to more than 0, draws one number r and replaces the choice
// when (low 32 bits of r) mod sum < its weight. The reference replays that
// rule with its own copy of the generator.
TEST_F(TesselBook, WeightedDrawAlone) {
    const std::vector<std::vector<uint16_t>> weight_lists = {
        {1, 1}, {1, 3, 2}, {0, 0, 4, 1}, {5, 0, 5}, {65535, 65535, 1}, {0, 7},
    };
    BoardFromFen b(START_FEN);
    for (const std::vector<uint16_t>& weights : weight_lists) {
        const std::string file = write_position(b.board, weights, START_MOVES);
        OpeningBook book(101);
        ReferenceGenerator reference(101);
        std::vector<int> picks(weights.size(), 0);
        for (int probe = 0; probe < 300; ++probe) {
            uint32_t sum = 0;
            int chosen = -1;
            for (std::size_t i = 0; i < weights.size(); ++i) {
                sum += weights[i];
                if (sum == 0) continue;
                if (uint32_t(reference.next()) % sum < weights[i]) chosen = int(i);
            }
            const Move m = probe_book(book, b.board, file, false);
            ASSERT_EQ(m, chosen < 0 ? MOVE_NONE : mv(START_MOVES[std::size_t(chosen)]))
                << testing::PrintToString(weights) << " probe " << probe;
            if (chosen >= 0) ++picks[std::size_t(chosen)];
        }
        // An entry of weight 0 is never chosen.
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (weights[i] == 0) {
                EXPECT_EQ(picks[i], 0) << testing::PrintToString(weights) << " entry " << i;
            }
    }
    // Weights 0 only: nothing, and nothing drawn.
    const std::string file = write_position(b.board, {0, 0}, START_MOVES);
    OpeningBook book(5);
    EXPECT_EQ(probe_book(book, b.board, file, false), MOVE_NONE);
    ReferenceGenerator untouched(5);
    EXPECT_EQ(book.rng.draw(), untouched.next());
}

TEST_F(TesselBook, BookWordsBecomeLegalMoves) {
    const struct Case {
        const char* fen;
        uint16_t word;
        const char* expected;  // nullptr: no move
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", book_word("e1h1"), "e1h1c"},  // castling: the king onto its rook
        {"r3k3/8/8/8/8/8/8/4K3 b q - 0 1", book_word("e8a8"), "e8a8c"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", book_word("e1g1"), nullptr},   // the king's target square is no move
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", book_word(SQ_E7, SQ_E8, 4), "e7e8q"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", book_word(SQ_E7, SQ_E8, 3), "e7e8r"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", book_word(SQ_E7, SQ_E8, 2), "e7e8b"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", book_word(SQ_E7, SQ_E8, 1), "e7e8n"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", book_word("e5d6"), "e5d6e"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", book_word("e2e5"), nullptr},  // not legal here
    };
    for (const Case& c : cases) {
        BoardFromFen b(c.fen);
        const std::string file = scratch_.write("book.bin", book_bytes({{book_key(b.board), c.word, 1}}));
        for (bool best : {false, true}) {
            OpeningBook book(3);
            EXPECT_EQ(probe_book(book, b.board, file, best), c.expected ? mv(c.expected) : MOVE_NONE)
                << c.fen << " " << c.word << (best ? " best" : "");
        }
    }
}

TEST_F(TesselBook, MissingFileGivesNoMoveUntilItExists) {
    BoardFromFen b(START_FEN);
    const std::string file = scratch_.path("later.bin");
    OpeningBook book(9);
    EXPECT_EQ(probe_book(book, b.board, file, true), MOVE_NONE);
    EXPECT_EQ(book.file_name, "");
    scratch_.write("later.bin", book_bytes({{book_key(b.board), book_word("d2d4"), 2}}));
    EXPECT_EQ(probe_book(book, b.board, file, true), mv("d2d4"));
    EXPECT_EQ(probe_book(book, b.board, scratch_.path("other.bin"), true), MOVE_NONE);
}

// ---------------------------------------------------------------------------
// Move text and the search-log line
// ---------------------------------------------------------------------------

class TesselMoveText : public ::testing::Test {
protected:
    void SetUp() override { ensure_r4_core_tables(); }
};

TEST_F(TesselMoveText, StandardNotation) {
    const struct Case {
        const char* fen;
        const char* move;
        const char* text;
        bool chess960 = false;
    } cases[] = {
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},
        {"4k3/8/8/8/8/4R3/8/4RK2 w - - 0 1", "e1e2", "R1e2"},
        {"4k3/8/8/8/8/4R3/8/4RK2 w - - 0 1", "e3e2", "R3e2+"},  // the rook on e2 sees the king
        {"4k3/8/8/7b/8/5N2/8/1N1K4 w - - 0 1", "b1d2", "Nd2"},   // f3 is pinned against d1
        {"4k3/8/2N5/8/8/8/2N1N3/4K3 w - - 0 1", "c2d4", "Nc2d4"},  // file and rank both shared
        {"4k3/8/2N5/8/8/8/2N1N3/4K3 w - - 0 1", "e2d4", "Ned4"},
        {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "a1d1", "Rad1"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "a1d1", "Rd1"},     // the king stands between the rooks
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6e", "exd6"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4e5", "e5"},
        {"3k4/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
        {"3k4/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "e8=N"},
        {"6k1/4P3/6K1/8/8/8/8/8 w - - 0 1", "e7e8q", "e8=Q#"},
        {"4k3/8/8/8/8/8/4p3/3K4 b - - 0 1", "e2e1q", "e1=Q+"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1h1c", "O-O+"},
        {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1a1c", "O-O-O"},
        {"1r2k3/8/8/8/8/8/8/4K3 b b - 0 1", "e8b8c", "O-O-O", true},
        {"5k2/8/8/8/8/8/8/5KR1 w G - 0 1", "f1g1c", "O-O+", true},
        {"7k/8/6K1/8/8/8/8/R7 w - - 0 1", "a1a8", "Ra8#"},
        {"7k/8/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8+"},
    };
    for (const Case& c : cases) {
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        const std::string fen = fen_text(board);
        EXPECT_EQ(san_text(board, mv(c.move)), c.text) << c.fen << " " << c.move;
        EXPECT_EQ(fen_text(board), fen) << "the board comes back unchanged";
    }
    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    EXPECT_EQ(san_text(board, MOVE_NONE), "(none)");
    EXPECT_EQ(san_text(board, MOVE_NULL), "(null)");
}

TEST_F(TesselMoveText, ParsingCoordinateWords) {
    const struct Case {
        const char* fen;
        bool chess960;
        const char* word;
        const char* move;  // nullptr: MOVE_NONE
    } cases[] = {
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", false, "e7e8Q", "e7e8q"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", false, "e7e8n", "e7e8n"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", false, "e7e8", nullptr},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", false, "e7e8x", nullptr},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", false, "e1g1", "e1h1c"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", false, "e1h1", nullptr},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", true, "e1h1", "e1h1c"},
        {START_FEN, false, "e2e5", nullptr},
        {START_FEN, false, "", nullptr},
        {START_FEN, false, "e2e4e2e4", nullptr},
        {START_FEN, false, "E2E4", nullptr},
    };
    for (const Case& c : cases) {
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        EXPECT_EQ(parse_move_text(board, c.word), c.move ? mv(c.move) : MOVE_NONE) << c.fen << " " << c.word;
    }
}

TEST_F(TesselMoveText, SearchLogLine) {
    // The head: depth, score, time, nodes in fixed columns.
    EXPECT_EQ(log_line_head(5, 45, 3725000, 1234567), " 5   +0.23 1:02:05   1234K  ");
    EXPECT_EQ(log_line_head(12, -198, 59999, 999999), "12   -1.00   00:59  999999  ");
    EXPECT_EQ(log_line_head(1, 29999, 0, 1000000000), " 1      #1   00:00   1000M  ");
    EXPECT_EQ(log_line_head(2, -29998, 61000, 0), " 2     -#1   01:01       0  ");

    // Moves in standard notation from the board's position; the board and
    // its node count come back as they were.
    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    const std::vector<Move> line = {mv("e2e4"), mv("e7e5"), mv("g1f3"), mv("b8c6"), mv("f1b5"), MOVE_NONE};
    const std::string text = log_pv_line(board, 4, 45, 1500, line);
    EXPECT_EQ(text, " 4   +0.23   00:01       0  e4 e5 Nf3 Nc6 Bb5 ");
    EXPECT_EQ(fen_text(board), START_FEN);
    EXPECT_EQ(board.nodes, 0u);

    // A move that would take the line past 80 columns starts a new text line
    // under the first move; one that reaches exactly 80 stays.
    const std::string head = log_line_head(4, 45, 1500, 0);  // 28 columns
    ASSERT_EQ(head.size(), 28u);
    std::vector<std::string> moves(12, "Nbd2");                 // 5 columns each with its blank
    moves.push_back("Qxe8+");                                   // 28 + 60 + 5 > 80
    std::string wrapped = wrap_log_moves(head, moves);
    std::string expected = head;
    for (int i = 0; i < 10; ++i) expected += "Nbd2 ";           // reaches 78
    expected += "\n" + std::string(28, ' ') + "Nbd2 Nbd2 Qxe8+ ";
    EXPECT_EQ(wrapped, expected);
    std::vector<std::string> exact(10, "Nbd2");
    exact.push_back("e4");                                      // 28 + 50 + 2 = 80: stays
    EXPECT_EQ(wrap_log_moves(head, exact).find('\n'), std::string::npos);
}

}  // namespace
