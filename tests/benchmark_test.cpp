/*
 * Checks the move path counter against known leaf counts and the built-in benchmark positions
 * against the FEN reader and writer. Each test builds the engine tables first, because setting up
 * a board depends on them. Comparing the FEN text after a count with the text before it also shows
 * that making and undoing moves restores the board.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/fen_check.h"
#include "core/keys.h"
#include "protocol/benchmark.h"
#include "tests/engine_tables.h"

namespace {

void build_tables_once() { ensure_engine_tables(); }

const char* const KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

TEST(MovePathCount, CountsLeavesAtEveryDepthBoundary) {
    build_tables_once();
    const struct {
        const char* fen;
        Depth depth;
        uint64_t count;
    } cases[] = {
        {START_FEN, -1, 1},
        {START_FEN, 0, 1},
        {START_FEN, 1, 20},
        {START_FEN, 2, 400},
        {START_FEN, 3, 8902},
        {START_FEN, 4, 197281},
        {KIWIPETE, 1, 48},
        {KIWIPETE, 2, 2039},
        {KIWIPETE, 3, 97862},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        // mated and stalemated: no moves below the root
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 1, 0},
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 3, 0},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 2, 0},
    };
    // Depth 0 and below count the position itself as one path, while a mated or stalemated root at
    // depth 1 or more has none.
    for (const auto& c : cases) {
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(count_move_paths_below(board, c.depth), c.count) << c.fen << " depth " << c.depth;
        EXPECT_EQ(fen_text(board), c.fen);  // every move taken back
        EXPECT_TRUE(board_is_consistent(board));
    }
}

TEST(MovePathCount, RootCountPrintsOneLinePerMove) {
    build_tables_once();
    Board board;
    set_from_fen(board, KIWIPETE, false, nullptr);
    std::ostringstream captured;
    // The root count writes to std::cout, so its buffer is swapped for the string's. It must be
    // put back before the string stream dies at the end of the test.
    std::streambuf* console = std::cout.rdbuf(captured.rdbuf());
    uint64_t total = count_move_paths(board, 2);
    uint64_t shallow = count_move_paths(board, 1);
    std::cout.rdbuf(console);

    EXPECT_EQ(total, 2039u);
    EXPECT_EQ(shallow, 48u);
    std::istringstream lines(captured.str());
    uint64_t sum = 0;
    int count = 0;
    bool castles = false;
    // The depth 2 count ran first, so its 48 lines lead the output. Stopping there keeps the later
    // depth 1 lines out of the sum.
    for (std::string line; std::getline(lines, line) && count < 48; ++count) {
        std::size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        sum += std::stoull(line.substr(colon + 2));
        // Castling is printed with the king's target square, although the move word holds the
        // rook's square.
        castles |= line == "e1g1: 43";
    }
    EXPECT_EQ(count, 48);
    EXPECT_EQ(sum, 2039u);
    EXPECT_TRUE(castles);
    EXPECT_EQ(fen_text(board), KIWIPETE);
}

TEST(BenchmarkPositions, AreValidAndReadBackUnchanged) {
    build_tables_once();
    // An assertion, not an expectation, because index 36 is read below.
    ASSERT_EQ(BENCHMARK_POSITION_COUNT, 37);
    EXPECT_STREQ(BENCHMARK_POSITIONS[0], START_FEN);
    EXPECT_STREQ(BENCHMARK_POSITIONS[36], "8/R7/2q5/8/6k1/8/1P5p/K6R w - - 0 124");
    for (const char* fen : BENCHMARK_POSITIONS) {
        EXPECT_TRUE(fen_is_valid(fen)) << fen;
        Board board;
        set_from_fen(board, fen, false, nullptr);
        EXPECT_EQ(fen_text(board), fen);
    }
}

}  // namespace
