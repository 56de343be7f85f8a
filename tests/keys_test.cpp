// Hash keys, piece values and piece-square scores.
#include <gtest/gtest.h>

#include "core/board.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "tests/board_support.h"

namespace {

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override { ensure_core_tables(); }
    Board board;
};

// The generator written out again here, so the test does not lean on the
// engine's own copy.
struct ReferenceDraws {
    uint64_t state = 1070372;
    uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1DULL;
    }
};

TEST_F(KeysTest, KeysAreDrawnInOrder) {
    ReferenceDraws draws;
    for (int c = WHITE; c <= BLACK; ++c)
        for (int t = PAWN; t <= KING; ++t)
            for (int s = 0; s < 64; ++s) ASSERT_EQ(PieceSquareKeys[c][t][s], draws.next()) << c << t << s;
    for (int f = 0; f < 8; ++f) EXPECT_EQ(EnPassantKeys[f], draws.next());
    for (int right : {1, 2, 4, 8}) EXPECT_EQ(CastlingKeys[right], draws.next());
    EXPECT_EQ(SideToMoveKey, draws.next());
    EXPECT_EQ(ExcludedMoveKey, draws.next());

    for (int t : {0, 7})
        for (int s = 0; s < 64; ++s) EXPECT_EQ(PieceSquareKeys[WHITE][t][s] | PieceSquareKeys[BLACK][t][s], 0u);
}

TEST_F(KeysTest, CastlingKeysCombineSingleRights) {
    EXPECT_EQ(CastlingKeys[0], 0u);
    for (int cr = 1; cr < 16; ++cr) {
        HashKey expected = 0;
        for (int bit = 1; bit <= 8; bit <<= 1)
            if (cr & bit) expected ^= CastlingKeys[bit];
        EXPECT_EQ(CastlingKeys[cr], expected) << cr;
    }
}

TEST_F(KeysTest, PieceValuesAndScores) {
    const Value mg[] = {0, 198, 817, 836, 1270, 2521, 0};
    const Value eg[] = {0, 258, 846, 857, 1278, 2558, 0};
    for (int t = 0; t <= KING; ++t) {
        EXPECT_EQ(PieceValueTable[0][t], mg[t]);
        EXPECT_EQ(PieceValueTable[1][t], eg[t]);
        EXPECT_EQ(PieceValueTable[0][t + 8], mg[t]);
        EXPECT_EQ(PieceValueTable[1][t + 8], eg[t]);
    }
    EXPECT_EQ(PieceValueTable[0][7], 0);
    EXPECT_EQ(PieceValueTable[0][15], 0);

    struct Cell {
        PieceType t;
        Square s;
        int mg, eg;
    };
    const Cell cells[] = {
        {PAWN, SQ_E4, 40, 0},       {PAWN, SQ_A2, -20, 0},     {PAWN, SQ_H8, 0, 0},
        {KNIGHT, SQ_A1, -144, -98}, {KNIGHT, SQ_H8, -200, -98}, {KNIGHT, SQ_E6, 71, 29},
        {BISHOP, SQ_G2, 8, -20},    {ROOK, SQ_D7, 13, 3},       {QUEEN, SQ_E5, 8, 18},
        {KING, SQ_G1, 332, 81},     {KING, SQ_E8, 25, 116},    {KING, SQ_C4, 171, 216},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(mg_value(PieceSquareBonus[c.t][c.s]), c.mg) << c.t << " " << square_name(c.s);
        EXPECT_EQ(eg_value(PieceSquareBonus[c.t][c.s]), c.eg) << c.t << " " << square_name(c.s);
        const ScorePair white = PieceSquareScore[make_piece(WHITE, c.t)][c.s];
        EXPECT_EQ(mg_value(white), c.mg + mg[c.t]);
        EXPECT_EQ(eg_value(white), c.eg + eg[c.t]);
        EXPECT_EQ(PieceSquareScore[make_piece(BLACK, c.t)][c.s ^ 56], -white);
    }
    for (int t = 0; t < 7; ++t)
        for (int s = 0; s < 64; ++s) EXPECT_EQ(PieceSquareBonus[t][s], PieceSquareBonus[t][s ^ 7]);
    EXPECT_EQ(PieceSquareScore[B_PAWN][SQ_E7], -PieceSquareScore[W_PAWN][SQ_E2]);

    set_from_fen(board, START_FEN, false, nullptr);
    EXPECT_EQ(board.state->psq_score, ScorePair());
    EXPECT_STREQ(PieceLetters, " PNBRQK  pnbrqk");
}

TEST_F(KeysTest, KeysFromTheirParts) {
    set_from_fen(board, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, nullptr);
    const HashKey kings = PieceSquareKeys[WHITE][KING][SQ_E1] ^ PieceSquareKeys[BLACK][KING][SQ_E8];
    EXPECT_EQ(board.state->position_key, kings);
    EXPECT_EQ(board.state->pawn_key, 0u);
    EXPECT_EQ(board.state->material_key, PieceSquareKeys[WHITE][KING][0] ^ PieceSquareKeys[BLACK][KING][0]);

    set_from_fen(board, "4k3/8/8/8/8/8/8/4K3 b - - 0 1", false, nullptr);
    EXPECT_EQ(board.state->position_key, kings ^ SideToMoveKey);

    set_from_fen(board, "r3k3/8/8/8/3pP3/8/8/4K2R b Kq e3 0 1", false, nullptr);
    const HashKey pawns = PieceSquareKeys[BLACK][PAWN][SQ_D4] ^ PieceSquareKeys[WHITE][PAWN][SQ_E4];
    EXPECT_EQ(board.state->pawn_key, pawns);
    EXPECT_EQ(board.state->position_key, kings ^ pawns ^ PieceSquareKeys[BLACK][ROOK][SQ_A8] ^
                                             PieceSquareKeys[WHITE][ROOK][SQ_H1] ^ SideToMoveKey ^
                                             EnPassantKeys[4] ^ CastlingKeys[WHITE_KING_SIDE | BLACK_QUEEN_SIDE]);
    EXPECT_EQ(board.state->non_pawn_material[WHITE], 1270);
    EXPECT_EQ(board.state->non_pawn_material[BLACK], 1270);
}

TEST_F(KeysTest, MaterialKeyDependsOnCountsOnly) {
    Board other;
    set_from_fen(board, "4k3/pp6/8/8/8/8/1N6/4K3 w - - 0 1", false, nullptr);
    set_from_fen(other, "8/8/2k5/8/5p2/1p3N2/8/K7 b - - 0 1", false, nullptr);
    EXPECT_EQ(board.state->material_key, other.state->material_key);
    EXPECT_NE(board.state->position_key, other.state->position_key);
    set_from_fen(other, "4k3/pp6/8/8/8/8/1B6/4K3 w - - 0 1", false, nullptr);
    EXPECT_NE(board.state->material_key, other.state->material_key);
}

TEST_F(KeysTest, PredictedAndExcludedKeys) {
    set_from_fen(board, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false, nullptr);
    // Normal moves that change neither castling rights nor en passant.
    for (Move m : {make_move_word(SQ_E5, SQ_G6), make_move_word(SQ_F3, SQ_F5), make_move_word(SQ_D2, SQ_H6),
                   make_move_word(SQ_E5, SQ_F7)}) {
        const HashKey predicted = predicted_key(board, m);
        StateRecord st;
        make_move_checked(board, m, st);
        EXPECT_EQ(board.state->position_key, predicted) << move_name(m);
        unmake_move(board, m);
    }
    EXPECT_EQ(excluded_move_key(board), board.state->position_key ^ ExcludedMoveKey);
}

}  // namespace
