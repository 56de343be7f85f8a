// Attackers, check data, pseudo-legality, static exchange, draws and the
// material phase.
#include <gtest/gtest.h>

#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "tests/attack_cases.h"
#include "tests/board_support.h"

namespace {

// Every test in the group gets a new fixture with its own board, so nothing carries over between
// tests. Within a test the same board is set up again from a FEN for each case. The tables must
// stand before the first set-up, hence SetUp rather than the test bodies.
class AttacksTest : public ::testing::Test {
protected:
    void SetUp() override { ensure_core_tables(); }
    Board board;
};

TEST_F(AttacksTest, SquareAttackersSeeBothColours) {
    set_from_fen(board, "4k3/8/2n5/1P1r4/2B5/8/8/2R1K3 w - - 0 1", false, nullptr);
    struct Case {
        Square s;
        Bitboard attackers;
    };
    // The expected sets mix both sides: d1 is reached by White's rook and king and, down the open
    // d-file, by the black rook on d5. A caller that wants one side's attackers has to mask the
    // result.
    const Case cases[] = {
        {SQ_C6, squares_of({SQ_B5})},        {SQ_D5, squares_of({SQ_C4})},
        {SQ_B4, squares_of({SQ_C6})},        {SQ_C5, squares_of({SQ_D5})},
        {SQ_D1, squares_of({SQ_C1, SQ_E1, SQ_D5})}, {SQ_D7, squares_of({SQ_D5, SQ_E8})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square_attackers(board, c.s, all_pieces(board)), c.attackers) << square_name(c.s);
    // The occupancy only decides what blocks: with c4 taken out the c1 rook
    // reaches c5.
    EXPECT_EQ(square_attackers(board, SQ_C5, all_pieces(board) ^ SquareBit[SQ_C4]), squares_of({SQ_D5, SQ_C1}));
}

TEST_F(AttacksTest, PinsAndDiscoveredCheckCandidates) {
    set_from_fen(board, "4k3/4r3/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", false, nullptr);
    CheckData ci;
    init_check_data(ci, board);
    // Two pieces between the e1 rook and the black king: no candidate. The
    // e1 rook is pinned against its king by the h1 rook.
    EXPECT_EQ(ci.discovered_check_candidates, 0u);
    EXPECT_EQ(ci.pinned, SquareBit[SQ_E1]);
    EXPECT_EQ(ci.enemy_king_square, SQ_E8);
    EXPECT_EQ(ci.check_squares[KING], 0u);
    // Knight attacks are symmetric, so the squares a knight reaches from e8 are those from which
    // it checks e8.
    EXPECT_EQ(ci.check_squares[KNIGHT], LeaperAttacks[W_KNIGHT][SQ_E8]);
    // Pawn attacks are not symmetric: these are the squares from which a white pawn hits e8, one
    // rank below the king.
    EXPECT_EQ(ci.check_squares[PAWN], squares_of({SQ_D7, SQ_F7}));
    EXPECT_EQ(ci.check_squares[QUEEN], ci.check_squares[ROOK] | ci.check_squares[BISHOP]);

    // Without the e7 rook the e4 bishop alone stands between the e1 rook and e8, so it becomes a
    // candidate. The pin on e1 stays.
    set_from_fen(board, "4k3/8/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", false, nullptr);
    init_check_data(ci, board);
    EXPECT_EQ(ci.discovered_check_candidates, SquareBit[SQ_E4]);
    EXPECT_EQ(ci.pinned, SquareBit[SQ_E1]);
    // The first colour says whose pieces are returned, the second whose king they shield. Here the
    // white rook on e1 shields the white king on a1 from the h1 rook.
    EXPECT_EQ(slider_blockers(board, WHITE, WHITE), SquareBit[SQ_E1]);
    // Pieces of either colour count as blockers; only those of the asked
    // colour are returned.
    EXPECT_EQ(slider_blockers(board, BLACK, BLACK), 0u);
    EXPECT_EQ(slider_blockers(board, BLACK, WHITE), 0u);
}

// Values are exact and may be negative. In the x-ray case Rxd5 wins 1270, the recapture loses 1270
// and the second rook wins 1270 again, which leaves 1270.
TEST_F(AttacksTest, StaticExchange) {
    for (const ExchangeCase& c : EXCHANGE_CASES) {
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(static_exchange(board, c.move), c.exchange) << c.fen << " " << move_name(c.move);
    }
}

TEST_F(AttacksTest, StaticExchangeSign) {
    set_from_fen(board, "4k3/8/4p3/3p4/4P3/8/8/3QK3 w - - 0 1", false, nullptr);
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_E4, SQ_D5)), KNOWN_WIN_VALUE);  // pawn takes pawn
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_E1, SQ_F2)), KNOWN_WIN_VALUE);  // king move
    // The queen takes a pawn (+198), the e6 pawn takes the queen (-2521) and the e4 pawn takes
    // back (+198): -2125. A losing exchange comes back with its value, while the two moves above
    // get only the fixed winning value.
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_D1, SQ_D5)), 198 - 2521 + 198);
}

TEST_F(AttacksTest, MoveGivesCheck) {
    check_gives_check_cases(GIVES_CHECK_CASES);
}

TEST_F(AttacksTest, EnPassantExposingTheKingIsIllegal) {
    set_from_fen(board, "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", false, nullptr);
    // Without the en passant square the capture would be refused for that reason alone, and the
    // checks below would prove nothing about the exposed king.
    ASSERT_EQ(board.state->en_passant_square, SQ_D6);
    const Move ep = make_move_word(EN_PASSANT, SQ_E5, SQ_D6);
    // The capture takes both d5 and e5 off the fifth rank and opens the line from h5 to a5. With
    // two pieces between rook and king neither pawn is pinned, so a pin test alone would miss
    // this.
    EXPECT_FALSE(move_is_legal(board, ep, 0));
    LegalMoveArray legal(board);
    EXPECT_FALSE(legal.contains(ep));

    // The same capture without the rook is legal, so the refusal above comes from the opened rank.
    set_from_fen(board, "8/8/8/K2pP3/8/8/8/7k w - d6 0 1", false, nullptr);
    EXPECT_TRUE(move_is_legal(board, ep, 0));
}

TEST_F(AttacksTest, PseudoLegalityOfArbitraryMoves) {
    struct Case {
        const char* fen;
        Move move;
        bool pseudo_legal;
    };
    // The rook on a1 checks the king on e1 in most of the check cases. Kf1 must fail although the
    // king itself shields f1 now: once it leaves e1 the rook's line runs on. In the double check
    // Bd1 blocks the rook but not the knight on d3, so only a king move could help.
    const Case cases[] = {
        {START_FEN, make_move_word(SQ_E7, SQ_E5), false},           // enemy piece on the origin
        {START_FEN, make_move_word(SQ_E3, SQ_E4), false},           // empty origin
        {START_FEN, make_move_word(SQ_E2, SQ_E4), true},
        {START_FEN, make_move_word(SQ_E2, SQ_E5), false},
        {START_FEN, make_move_word(SQ_B1, SQ_D2), false},           // own piece on the target
        {START_FEN, make_move_word(SQ_F1, SQ_C4), false},           // blocked slider
        {START_FEN, Move(make_move_word(SQ_B1, SQ_C3) | 0x1000), false},  // promotion bits on a normal move
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", make_move_word(SQ_B7, SQ_B8), false},  // no promotion kind
        {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, ROOK), true},
        {"4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", make_move_word(SQ_E2, SQ_E4), false},  // passes a piece
        {"4k3/8/8/8/4p3/8/4P3/4K3 w - - 0 1", make_move_word(SQ_E2, SQ_E4), false},
        {"4k3/8/8/8/8/3p4/4P3/4K3 w - - 0 1", make_move_word(SQ_E2, SQ_D3), true},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", make_move_word(SQ_E2, SQ_D3), false},
        {"4k3/8/8/8/8/8/3P4/4K3 b - - 0 1", make_move_word(SQ_E8, SQ_D7), true},
        // In check: only moves onto the check line, or king steps out of it.
        {"4k3/8/8/8/8/8/3PB3/r3K3 w - - 0 1", make_move_word(SQ_E2, SQ_D1), true},
        {"4k3/8/8/8/8/8/3PB3/r3K3 w - - 0 1", make_move_word(SQ_E2, SQ_D3), false},
        {"4k3/8/8/8/8/8/3PB3/r3K3 w - - 0 1", make_move_word(SQ_E1, SQ_F1), false},
        {"4k3/8/8/8/8/8/3PB3/r3K3 w - - 0 1", make_move_word(SQ_E1, SQ_F2), true},
        {"4k3/8/8/8/8/8/4B3/rn2K3 w - - 0 1", make_move_word(SQ_E1, SQ_D1), true},
        {"4k3/8/8/8/8/3n4/4B3/r3K3 w - - 0 1", make_move_word(SQ_E2, SQ_D1), false},  // double check
    };
    for (const Case& c : cases) {
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(move_is_pseudo_legal(board, c.move), c.pseudo_legal) << c.fen << " " << move_name(c.move);
    }

    // Every legal move is pseudo-legal; every normal from-to pair that is
    // pseudo-legal outside check is one the generator writes.
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 b - - 0 1",
    };
    for (const char* fen : fens) {
        set_from_fen(board, fen, false, nullptr);
        LegalMoveArray legal(board);
        // This loop is what covers castling and en passant, since the scan below builds normal
        // moves only.
        for (const ScoredMove& sm : legal) EXPECT_TRUE(move_is_pseudo_legal(board, sm.move)) << fen;
        // In check the pseudo-legal moves are limited to evasions, which the non-evasion generator
        // does not produce. The second position is skipped here: the b6 bishop checks g1.
        if (in_check(board)) continue;
        ScoredMove list[MOVE_LIST_CAPACITY];
        ScoredMove* end = generate_non_evasions(board, list);
        for (int from = 0; from < 64; ++from)
            for (int to = 0; to < 64; ++to) {
                // All 4096 pairs are tried, including equal squares. Whole move words are
                // compared, so e5-f6 as a normal move must be refused in the third position, where
                // the generator writes it as en passant.
                const Move m = make_move_word(Square(from), Square(to));
                bool generated = false;
                for (ScoredMove* p = list; p != end; ++p) generated |= p->move == m;
                EXPECT_EQ(move_is_pseudo_legal(board, m), generated) << fen << " " << move_name(m);
            }
    }
}

TEST_F(AttacksTest, Repetition) {
    set_from_fen(board, START_FEN, false, nullptr);
    const Move shuffle[] = {make_move_word(SQ_G1, SQ_F3), make_move_word(SQ_G8, SQ_F6),
                            make_move_word(SQ_F3, SQ_G1), make_move_word(SQ_F6, SQ_G8)};
    // Each move needs a record of its own that stays alive while the board is in use, because the
    // repetition search looks back through the earlier ones.
    StateRecord st[4];
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(is_drawn(board)) << i;
        make_move_checked(board, shuffle[i], st[i]);
    }
    // One earlier occurrence is enough: after four plies the start position stands for the second
    // time and already counts as drawn.
    EXPECT_TRUE(is_drawn(board));

    // A null move in the stretch hides the repetition.
    set_from_fen(board, START_FEN, false, nullptr);
    StateRecord more[6];
    make_move_checked(board, shuffle[0], more[0]);
    make_move_checked(board, shuffle[1], more[1]);
    // Two null moves in a row give the turn back to White, so the knights can go home and the
    // final position equals the start position.
    make_null_move(board, more[2]);
    make_null_move(board, more[3]);
    make_move_checked(board, shuffle[2], more[4]);
    make_move_checked(board, shuffle[3], more[5]);
    EXPECT_FALSE(is_drawn(board));

    // A set-up starts the count afresh: a high 50-move counter alone finds
    // no earlier record.
    set_from_fen(board, "4k3/8/8/8/8/8/8/4K3 w - - 40 60", false, nullptr);
    // Bare kings are not a draw by material here, so only the counter or a repetition could make
    // this true.
    EXPECT_FALSE(is_drawn(board));
}

TEST_F(AttacksTest, FiftyMoveRule) { check_fifty_move_cases(); }

TEST_F(AttacksTest, MaterialPhase) {
    struct Case {
        const char* fen;
        int phase;
    };
    // The phase is the piece material of both sides, pawns left out, less 3998, scaled by 128 /
    // 11583 and kept within 0 to 128. The start position has 16734, which would give 140 and is
    // capped. Two rooks make 2540, below 3998, so 0. Queens and rooks make 7582: 3584 * 128 /
    // 11583 = 39, rounded down.
    const Case cases[] = {
        {START_FEN, 128},
        {"4k2r/8/8/8/8/8/8/R3K3 w - - 0 1", 0},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
        {"3qk2r/8/8/8/8/8/8/R2QK3 w - - 0 1", (2 * 2521 + 2 * 1270 - 3998) * 128 / 11583},
        {"1n1qkb1r/8/8/8/8/8/8/RN1QKB2 w - - 0 1", (2 * (817 + 836 + 1270 + 2521) - 3998) * 128 / 11583},
    };
    for (const Case& c : cases) {
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(material_phase(board), c.phase) << c.fen;
    }
}

}  // namespace
