// Checks of the key tables and the piece-square scores that every release
// shares: the draw order of the keys, the castling combinations, and the
// scores built from values and bonus cells. Each release gives its own
// generator and bonus values.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/board.h"
#include "core/keys.h"

// draws.next() gives the outputs of the release's key generator in order.
template <class Draws>
void check_keys_drawn_in_order(Draws& draws) {
    for (int c = WHITE; c <= BLACK; ++c)
        for (int t = PAWN; t <= KING; ++t)
            for (int s = 0; s < 64; ++s) ASSERT_EQ(PieceSquareKeys[c][t][s], draws.next()) << c << t << s;
    for (int f = 0; f < 8; ++f) EXPECT_EQ(EnPassantKeys[f], draws.next());
    for (int right : {1, 2, 4, 8}) EXPECT_EQ(CastlingKeys[right], draws.next());
    EXPECT_EQ(SideToMoveKey, draws.next());
    EXPECT_EQ(ExcludedMoveKey, draws.next());

    for (int t : {0, 7})
        for (int s = 0; s < 64; ++s) EXPECT_EQ(PieceSquareKeys[WHITE][t][s] | PieceSquareKeys[BLACK][t][s], 0u);
    EXPECT_EQ(CastlingKeys[0], 0u);
    for (int cr = 1; cr < 16; ++cr) {
        HashKey expected = 0;
        for (int bit = 1; bit <= 8; bit <<= 1)
            if (cr & bit) expected ^= CastlingKeys[bit];
        EXPECT_EQ(CastlingKeys[cr], expected) << cr;
    }
}

struct BonusCell {
    PieceType t;
    Square s;
    int mg, eg;
};

// The bonus of each cell, the white score (value plus bonus) and its black
// mirror; bonus tables symmetric between files; values copied to the black
// codes; the start position's score 0.
inline void check_piece_square_scores(std::initializer_list<BonusCell> cells) {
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

    for (const BonusCell& c : cells) {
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

    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    EXPECT_EQ(board.state->psq_score, ScorePair());
    EXPECT_STREQ(PieceLetters, " PNBRQK  pnbrqk");
}
