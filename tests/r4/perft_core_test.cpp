// Move paths of release 4's generator against the published counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/fen_check.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "tests/perft_rows.h"
#include "tests/r4/core_support.h"

namespace {

// Counted here rather than through the benchmark's counter, so the test
// checks the generator alone; the last ply is counted, not made.
uint64_t perft(Board& board, int depth) {
    const LegalMoveArray legal(board);
    if (depth <= 1) return depth == 1 ? legal.size() : 1;
    uint64_t paths = 0;
    CheckData ci;
    init_check_data(ci, board);
    for (const ScoredMove& entry : legal) {
        StateRecord st;
        make_move(board, entry.move, st, ci, move_gives_check(board, entry.move, ci));
        paths += perft(board, depth - 1);
        unmake_move(board, entry.move);
    }
    return paths;
}

class R4Perft : public ::testing::Test {
protected:
    void SetUp() override { ensure_r4_core_tables(); }
};

TEST_F(R4Perft, PublishedCounts) {
    check_published_counts(perft);
}

// The legal position with the most moves: release 6's generator counts
// the same paths.
TEST_F(R4Perft, MostMovesPosition) {
    Board board;
    set_from_fen(board, "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", false, nullptr);
    const uint64_t expected[] = {218, 99, 19073};
    for (int depth = 1; depth <= 3; ++depth) EXPECT_EQ(perft(board, depth), expected[depth - 1]) << depth;
}

// Every node of shallow walks keeps the board's invariants, its state
// equal to the state from scratch.
TEST_F(R4Perft, EveryNodeIsConsistent) {
    struct Walk {
        const char* fen;
        bool chess960;
        int depth;
    } walks[] = {
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false, 3},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", false, 3},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", false, 4},
        {"1nbbnrkr/p1p1ppp1/3p4/1p3P1p/3Pq2P/8/PPP1P1P1/QNBBNRKR w HFhf - 0 9", true, 3},
    };
    struct Visitor {
        int nodes = 0;
        void visit(Board& board, int depth) {
            ++nodes;
            ASSERT_TRUE(board_is_consistent(board)) << fen_text(board);
            if (depth == 0) return;
            const LegalMoveArray legal(board);
            for (const ScoredMove& entry : legal) {
                StateRecord st;
                make_move_checked(board, entry.move, st);
                visit(board, depth - 1);
                unmake_move(board, entry.move);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    };
    for (const Walk& w : walks) {
        Board board;
        set_from_fen(board, w.fen, w.chess960, nullptr);
        Visitor visitor;
        visitor.visit(board, w.depth);
        EXPECT_GT(visitor.nodes, 1000) << w.fen;
    }
}

}  // namespace
