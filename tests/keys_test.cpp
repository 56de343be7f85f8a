// Hash keys, piece values and piece-square scores.
#include <gtest/gtest.h>

#include "core/board.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "tests/board_support.h"
#include "tests/keys_checks.h"

namespace {

// Checks the hash keys, the piece-square scores and the keys a position gets from them. Two tests
// hand reference data to shared checks; the others set up positions from FEN and compare the
// stored keys with XORs of the tables' entries or with each other. Each test reads global tables,
// so the set-up fills them first, and each gets a fresh board because gtest builds a new fixture
// per test.
class KeysTest : public ::testing::Test {
protected:
    void SetUp() override { ensure_core_tables(); }
    Board board;
};

// The generator written out again here, so the test does not lean on the
// engine's own copy.
struct ReferenceDraws {
    // Must not be zero: shifts and XORs would keep a zero state at zero for ever.
    uint64_t state = 1070372;
    uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        // The product, cut to 64 bits, is only the output; the next draw goes on from the
        // unmultiplied state.
        return state * 0x2545F4914F6CDD1DULL;
    }
};

TEST_F(KeysTest, KeysAreDrawnInOrder) {
    ReferenceDraws draws;
    check_keys_drawn_in_order(draws);
}

TEST_F(KeysTest, PieceValuesAndScores) {
    // Cells hold the bonus without the piece value: the e4 pawn's 40 plus 198 must give White 238,
    // and a black pawn on e5 -238.
    check_piece_square_scores({
        {PAWN, SQ_E4, 40, 0},       {PAWN, SQ_A2, -20, 0},     {PAWN, SQ_H8, 0, 0},
        {KNIGHT, SQ_A1, -144, -98}, {KNIGHT, SQ_H8, -200, -98}, {KNIGHT, SQ_E6, 71, 29},
        {BISHOP, SQ_G2, 8, -20},    {ROOK, SQ_D7, 13, 3},       {QUEEN, SQ_E5, 8, 18},
        {KING, SQ_G1, 332, 81},     {KING, SQ_E8, 25, 116},    {KING, SQ_C4, 171, 216}
    });
}

TEST_F(KeysTest, KeysFromTheirParts) {
    set_from_fen(board, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, nullptr);
    const HashKey kings = PieceSquareKeys[WHITE][KING][SQ_E1] ^ PieceSquareKeys[BLACK][KING][SQ_E8];
    EXPECT_EQ(board.state->position_key, kings);
    EXPECT_EQ(board.state->pawn_key, 0u);
    // The last index is 0 for both kings, not their squares e1 and e8, so the key is independent
    // of where they stand.
    EXPECT_EQ(board.state->material_key, PieceSquareKeys[WHITE][KING][0] ^ PieceSquareKeys[BLACK][KING][0]);

    set_from_fen(board, "4k3/8/8/8/8/8/8/4K3 b - - 0 1", false, nullptr);
    EXPECT_EQ(board.state->position_key, kings ^ SideToMoveKey);

    // The e3 target lies on file index 4, and the black pawn on d4 can capture there.
    set_from_fen(board, "r3k3/8/8/8/3pP3/8/8/4K2R b Kq e3 0 1", false, nullptr);
    const HashKey pawns = PieceSquareKeys[BLACK][PAWN][SQ_D4] ^ PieceSquareKeys[WHITE][PAWN][SQ_E4];
    EXPECT_EQ(board.state->pawn_key, pawns);
    EXPECT_EQ(board.state->position_key, kings ^ pawns ^ PieceSquareKeys[BLACK][ROOK][SQ_A8] ^
                                             PieceSquareKeys[WHITE][ROOK][SQ_H1] ^ SideToMoveKey ^
                                             EnPassantKeys[4] ^ CastlingKeys[WHITE_KING_SIDE | BLACK_QUEEN_SIDE]);
    // One rook a side at its middlegame value; pawns and kings add nothing.
    EXPECT_EQ(board.state->non_pawn_material[WHITE], 1270);
    EXPECT_EQ(board.state->non_pawn_material[BLACK], 1270);
}

TEST_F(KeysTest, MaterialKeyDependsOnCountsOnly) {
    Board other;
    set_from_fen(board, "4k3/pp6/8/8/8/8/1N6/4K3 w - - 0 1", false, nullptr);
    set_from_fen(other, "8/8/2k5/8/5p2/1p3N2/8/K7 b - - 0 1", false, nullptr);
    EXPECT_EQ(board.state->material_key, other.state->material_key);
    EXPECT_NE(board.state->position_key, other.state->position_key);
    // Same squares as the first position, with a bishop for the knight, so only the piece type can
    // change the key.
    set_from_fen(other, "4k3/pp6/8/8/8/8/1B6/4K3 w - - 0 1", false, nullptr);
    EXPECT_NE(board.state->material_key, other.state->material_key);
}

TEST_F(KeysTest, PredictedAndExcludedKeys) {
    set_from_fen(board, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false, nullptr);
    // Normal moves that change neither castling rights nor en passant.
    for (Move m : {make_move_word(SQ_E5, SQ_G6), make_move_word(SQ_F3, SQ_F5), make_move_word(SQ_D2, SQ_H6),
                   make_move_word(SQ_E5, SQ_F7)}) {
        // Taken before the move is made; the four moves cover two captures (g6, f7) and two quiet
        // moves.
        const HashKey predicted = predicted_key(board, m);
        StateRecord st;
        make_move_checked(board, m, st);
        EXPECT_EQ(board.state->position_key, predicted) << move_name(m);
        unmake_move(board, m);
    }
    EXPECT_EQ(excluded_move_key(board), board.state->position_key ^ ExcludedMoveKey);
}

}  // namespace
