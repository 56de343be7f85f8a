// The validating front for FEN text from outside, and the invariant checker.
#include <gtest/gtest.h>

#include "core/board.h"
#include "core/fen_check.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "tests/board_support.h"

namespace {

class FenCheckTest : public ::testing::Test {
protected:
    void SetUp() override { ensure_core_tables(); }
    Board board;
};

TEST_F(FenCheckTest, MalformedTextLeavesTheBoardAlone) {
    const std::string cases[] = {
        "",
        " ",
        "hello",
        "8/8/8/8/8/8/8/8 w - - 0 1",                                   // no kings
        "4k3/8/8/8/8/8/8/8 w - - 0 1",                                 // no white king
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                              // two white kings
        "4k4/8/8/8/8/8/8/4K3 w - - 0 1",                               // 9 squares in a rank
        "4k3/8/8/8/8/8/8/4K3p w - - 0 1",
        "4k3/8/8/8/8/8/8/4K2 w - - 0 1",                               // 7 squares
        "4k3/8/8/8/8/8/4K3 w - - 0 1",                                 // 7 ranks
        "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1",                             // 9 ranks
        "4k3/8/8/8/8/8/8/4K3/ w - - 0 1",
        "4k3/8/8/8/8/8/8/09 w - - 0 1",
        "4k2P/8/8/8/8/8/8/4K3 w - - 0 1",                              // pawn on rank 8
        "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",                              // pawn on rank 1
        "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1",                             // side not to move in check
        "8/8/8/8/8/8/8/4Kk2 b - - 0 1",                                // kings side by side
        "4k3/8/8/8/NNNNNNNN/NNNNNNNN/8/4K3 w - - 0 1",                 // 17 white pieces
        "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1",                       // 9 pawns
        "4k3/8/8/8/8/1Q6/PPPPPPPP/Q3K3 w - - 0 1",                     // a promoted piece with 8 pawns
        "QQQQQQQQ/QQQQQQQ1/k7/8/8/8/8/K7 w - - 0 1",                   // more queens than a list holds moves
        " rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // empty placement
        std::string("4k3/8/8/8/8/8/8/4K3") + '\0' + "3 w - - 0 1",
    };
    const char* const before = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    for (const std::string& fen : cases) {
        set_from_fen(board, before, false, nullptr);
        StateRecord st;
        make_move_checked(board, make_move_word(SQ_E5, SQ_G6), st);
        const BoardSnapshot snap(board);
        const bool accepted = set_from_outside_fen(board, fen, false, nullptr);
        EXPECT_FALSE(accepted) << fen;
        EXPECT_FALSE(fen_is_valid(fen)) << fen;
        EXPECT_TRUE(BoardSnapshot(board) == snap) << fen;
        EXPECT_EQ(board.state, &st);
    }
}

TEST_F(FenCheckTest, ImpossibleCastlingAndEnPassantAreDropped) {
    struct Case {
        const char* fen;
        const char* set_up;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkqX - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
        {"r3k2r/8/8/8/8/8/4K3/R6R w KQkq - 0 1", "r3k2r/8/8/8/8/8/4K3/R6R w kq - 0 1"},
        // The scan from h1 meets a black rook first.
        {"4k3/8/8/8/8/8/8/R3K2r w KQ - 0 1", "4k3/8/8/8/8/8/8/R3K2r w Q - 0 1"},
        // A file letter naming a bishop.
        {"4k3/8/8/8/8/8/8/B3K3 w A - 0 1", "4k3/8/8/8/8/8/8/B3K3 w - - 0 1"},
        // En passant on the wrong rank for the side to move.
        {"rnbqkbnr/pppp1ppp/8/3Pp3/8/8/PPP1PPPP/RNBQKBNR w KQkq e3 0 1",
         "rnbqkbnr/pppp1ppp/8/3Pp3/8/8/PPP1PPPP/RNBQKBNR w KQkq - 0 1"},
        // No double-stepped pawn, the square passed over or the start square taken.
        {"4k3/8/8/8/3p4/8/8/4K3 b - e3 0 1", "4k3/8/8/8/3p4/8/8/4K3 b - - 0 1"},
        {"4k3/8/8/8/3pP3/4N3/8/4K3 b - e3 0 1", "4k3/8/8/8/3pP3/4N3/8/4K3 b - - 0 1"},
        {"4k3/8/8/8/3pP3/8/4N3/4K3 b - e3 0 1", "4k3/8/8/8/3pP3/8/4N3/4K3 b - - 0 1"},
        // Possible ones stay.
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
         "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3"},
        // Quirks of valid text are kept: a side word other than "w" is
        // black, missing counters are 0, move numbers are clamped.
        {"4k3/8/8/8/8/8/8/4K3 black", "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 3 99999999999999", "4k3/8/8/8/8/8/8/4K3 w - - 3 536870912"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(set_from_outside_fen(board, c.fen, false, nullptr)) << c.fen;
        EXPECT_EQ(fen_text(board), c.set_up) << c.fen;
        EXPECT_TRUE(board_is_consistent(board)) << c.fen;
        EXPECT_EQ(board.state, &board.start_state);
    }

    // Chess960 letters that name real rooks stay, written back as letters.
    ASSERT_TRUE(set_from_outside_fen(board, "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w GBgb - 0 1", true, nullptr));
    EXPECT_EQ(fen_text(board), "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w GBgb - 0 1");
    EXPECT_TRUE(board.chess960);
}

TEST_F(FenCheckTest, ConsistencyCheckerFindsBrokenInvariants) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    using Breaker = void (*)(Board&);
    const Breaker breakers[] = {
        [](Board& b) { b.squares[SQ_D4] = W_KNIGHT; },
        [](Board& b) { b.squares[SQ_E5] = W_BISHOP; },
        [](Board& b) { b.pieces_by_type[KNIGHT] ^= SquareBit[SQ_E5]; },
        [](Board& b) { b.pieces_by_type[0] |= SquareBit[SQ_D4]; },
        [](Board& b) { b.pieces_by_color[BLACK] |= SquareBit[SQ_E5]; },
        [](Board& b) { b.piece_count[WHITE][PAWN]++; },
        [](Board& b) { b.piece_count[BLACK][0]--; },
        [](Board& b) { b.piece_list[WHITE][KNIGHT][0] = SQ_D4; },
        [](Board& b) { b.piece_list[WHITE][KNIGHT][2] = SQ_D4; },
        [](Board& b) { b.list_index[SQ_E5] ^= 1; },
        [](Board& b) { b.state->position_key ^= 1; },
        [](Board& b) { b.state->pawn_key ^= 1; },
        [](Board& b) { b.state->material_key ^= 1; },
        [](Board& b) { b.state->non_pawn_material[BLACK] += 1; },
        [](Board& b) { b.state->psq_score += make_score(0, 1); },
        [](Board& b) { b.state->checkers = SquareBit[SQ_A8]; },
        [](Board& b) { b.castling_rook_square[WHITE_KING_SIDE] = SQ_G1; },
        [](Board& b) { b.side_to_move = BLACK; },
    };
    int index = 0;
    for (Breaker breaker : breakers) {
        set_from_fen(board, fen, false, nullptr);
        ASSERT_TRUE(board_is_consistent(board));
        breaker(board);
        EXPECT_FALSE(board_is_consistent(board)) << "breaker " << index;
        ++index;
    }
}

}  // namespace
