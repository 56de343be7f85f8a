// Release 4's attack questions: pins by king square and slider colour,
// piece attacks, checks and legality tested with the squares between, the
// exchange with its threshold, and the draw rules.
#include <gtest/gtest.h>

#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/attacks.h"
#include "tests/attack_cases.h"
#include "tests/board_snapshot.h"
#include "tests/r4/core_support.h"

namespace {

class R4Attacks : public ::testing::Test {
protected:
    void SetUp() override { ensure_r4_core_tables(); }
    Board board;
    void set(const char* fen) { set_from_fen(board, fen, false, nullptr); }
};

TEST_F(R4Attacks, SliderBlockersByKingSquareAndSliderColour) {
    struct Case {
        const char* fen;
        Square king;
        Color sliders;
        Bitboard blockers;
    } cases[] = {
        // The e1 rook is pinned by the h1 rook; the e4 bishop stands alone
        // between our e1 rook and the black king.
        {"4k3/8/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", SQ_A1, BLACK, squares_of({SQ_E1})},
        {"4k3/8/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", SQ_E8, WHITE, squares_of({SQ_E4})},
        // Two pieces between: no blocker; the d2 knight blocks nothing.
        {"4k3/4r3/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", SQ_E8, WHITE, 0},
        // Only the side to move's pieces count: black's e7 rook between the
        // black king and the white e1 rook is not returned for white.
        {"4k3/4r3/8/8/8/8/8/K3R3 w - - 0 1", SQ_E8, WHITE, 0},
        {"4k3/4r3/8/8/8/8/8/K3R3 b - - 0 1", SQ_E8, WHITE, squares_of({SQ_E7})},
        // Any square may be asked about, not only a king's.
        {"4k3/8/8/3q4/8/3N4/8/K7 w - - 0 1", SQ_D1, BLACK, squares_of({SQ_D3})},
    };
    for (const Case& c : cases) {
        set(c.fen);
        EXPECT_EQ(slider_blockers(board, c.king, c.sliders), c.blockers) << c.fen << " " << square_name(c.king);
    }
    // The check data holds the same sets.
    set("4k3/8/8/8/1b2B3/8/3N4/K3R2r w - - 0 1");
    CheckData ci;
    init_check_data(ci, board);
    EXPECT_EQ(ci.pinned, slider_blockers(board, SQ_A1, BLACK));
    EXPECT_EQ(ci.discovered_check_candidates, slider_blockers(board, SQ_E8, WHITE));
}

TEST_F(R4Attacks, PieceAttacks) {
    const Bitboard occupied = squares_of({SQ_D6, SQ_F4, SQ_B2});
    struct Case {
        Piece piece;
        Square s;
        Bitboard attacks;
    } cases[] = {
        {W_PAWN, SQ_E4, squares_of({SQ_D5, SQ_F5})},
        {B_PAWN, SQ_E4, squares_of({SQ_D3, SQ_F3})},
        {W_PAWN, SQ_H2, squares_of({SQ_G3})},
        {B_KNIGHT, SQ_A1, squares_of({SQ_B3, SQ_C2})},
        {W_KING, SQ_A1, squares_of({SQ_A2, SQ_B1, SQ_B2})},
        {W_ROOK, SQ_D4, rook_attacks(SQ_D4, occupied)},
        {B_BISHOP, SQ_D4, bishop_attacks(SQ_D4, occupied)},
        {W_QUEEN, SQ_D4, rook_attacks(SQ_D4, occupied) | bishop_attacks(SQ_D4, occupied)},
        {B_ROOK, SQ_D1, squares_of({SQ_A1, SQ_B1, SQ_C1, SQ_E1, SQ_F1, SQ_G1, SQ_H1, SQ_D2, SQ_D3, SQ_D4, SQ_D5,
                                    SQ_D6})},
    };
    for (const Case& c : cases) EXPECT_EQ(piece_attacks(c.piece, c.s, occupied), c.attacks) << c.piece << " " << c.s;
}

TEST_F(R4Attacks, ChecksGivenLikeReleaseSix) { check_gives_check_cases(GIVES_CHECK_CASES); }

// Alignment without a line table: a pawn or king that stays on the line
// of a discovered check uncovers nothing; a pinned piece may move along
// its line only.
TEST_F(R4Attacks, AlignmentOfDiscoveredChecksAndPins) {
    const GivesCheckCase checks[] = {
        {"4k3/8/8/8/4P3/8/8/4R1K1 w - - 0 1", make_move_word(SQ_E4, SQ_E5), false},  // pawn pushes along the file
        {"4k3/8/8/8/8/8/4P3/4R1K1 w - - 0 1", make_move_word(SQ_E2, SQ_E4), false},  // double step along it
        {"4k3/8/8/3p4/4P3/8/8/4R1K1 w - - 0 1", make_move_word(SQ_E4, SQ_D5), true},   // captures off the file
        {"7k/8/8/8/3K4/8/1B6/8 w - - 0 1", make_move_word(SQ_D4, SQ_E5), false},      // king steps along the diagonal
        {"7k/8/8/8/3K4/8/1B6/8 w - - 0 1", make_move_word(SQ_D4, SQ_D5), true},       // king steps off it
        {"7k/8/8/8/3K4/8/1B6/8 w - - 0 1", make_move_word(SQ_D4, SQ_C3), false},      // towards the bishop
        {"4k3/8/8/8/4N3/8/8/4R1K1 w - - 0 1", make_move_word(SQ_E4, SQ_C3), true},    // a knight always uncovers
        {"4k3/8/8/8/4B3/8/8/4R1K1 w - - 0 1", make_move_word(SQ_E4, SQ_B7), true},    // so does a bishop
        {"k7/8/8/8/8/8/4P3/4R1K1 w - - 0 1", make_move_word(SQ_E2, SQ_E3), false},    // no line to the king
    };
    check_gives_check_cases(checks);

    struct LegalCase {
        const char* fen;
        Move move;
        bool legal;
    } legals[] = {
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", make_move_word(SQ_E2, SQ_E5), true},   // along the pin
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", make_move_word(SQ_E2, SQ_E7), true},   // takes the pinner
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", make_move_word(SQ_E2, SQ_D2), false},  // off the pin
        {"4k3/8/8/7b/8/8/4B3/3K4 w - - 0 1", make_move_word(SQ_E2, SQ_F3), true},    // adjacent to the king, along
        {"4k3/8/8/7b/8/8/4B3/3K4 w - - 0 1", make_move_word(SQ_E2, SQ_D3), false},
        {"4k3/8/8/7b/8/8/4P3/3K4 w - - 0 1", make_move_word(SQ_E2, SQ_E3), false},   // pawn pinned on a diagonal
        {"4k3/8/8/8/8/8/8/r2PK3 w - - 0 1", make_move_word(SQ_D1, SQ_D2), false},    // pinned on the rank
        // En passant that would expose the king along the rank of both pawns.
        {"8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", make_move_word(EN_PASSANT, SQ_E5, SQ_D6), false},
        {"8/8/8/K2pP3/8/8/8/7k w - d6 0 1", make_move_word(EN_PASSANT, SQ_E5, SQ_D6), true},
    };
    for (const LegalCase& c : legals) {
        set(c.fen);
        const Bitboard pinned = slider_blockers(board, king_square(board, board.side_to_move), ~board.side_to_move);
        EXPECT_EQ(move_is_legal(board, c.move, pinned), c.legal) << c.fen << " " << move_name(c.move);
    }
}

TEST_F(R4Attacks, StaticExchange) {
    // With threshold 0 every value is release 6's.
    for (const ExchangeCase& c : EXCHANGE_CASES) {
        set(c.fen);
        EXPECT_EQ(static_exchange(board, c.move, 0), c.exchange) << c.fen << " " << move_name(c.move);
    }

    struct Case {
        const char* what;
        const char* fen;
        Move move;
        Value threshold, exchange;
    } cases[] = {
        {"knight takes a pawn defended by a pawn", "4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 1",
         make_move_word(SQ_E3, SQ_D5), 0, 198 - 817},
        {"... the 198 entry below 300 counts as a lost king", "4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 1",
         make_move_word(SQ_E3, SQ_D5), 300, -40336},
        {"... a threshold the first gain reaches changes nothing", "4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 1",
         make_move_word(SQ_E3, SQ_D5), 150, 198 - 817},
        {"undefended: the captured value whatever the threshold", "4k3/8/8/3r4/8/8/8/3QK3 w - - 0 1",
         make_move_word(SQ_D1, SQ_D5), 5000, 1270},
        {"rook takes a pawn the king defends, a second rook covering", "8/8/8/4k3/R2p4/8/8/3R3K w - - 0 1",
         make_move_word(SQ_D1, SQ_D4), 0, 198},
        {"... the king's recapture stays in the list: with a threshold the pawn alone is too little",
         "8/8/8/4k3/R2p4/8/8/3R3K w - - 0 1", make_move_word(SQ_D1, SQ_D4), 300, -40336},
        {"the king recaptures last when nothing answers", "8/8/8/4k3/3p4/8/2N5/7K w - - 0 1",
         make_move_word(SQ_C2, SQ_D4), 0, 198 - 817},
        {"x-ray: the second rook joins behind the first", "3rk3/8/8/3r4/8/8/3R4/3RK3 w - - 0 1",
         make_move_word(SQ_D2, SQ_D5), 1000, 1270},
        {"castling is worth nothing", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", make_move_word(CASTLING, SQ_E1, SQ_H1),
         500, 0},
    };
    for (const Case& c : cases) {
        set(c.fen);
        EXPECT_EQ(static_exchange(board, c.move, c.threshold), c.exchange) << c.what;
    }
}

TEST_F(R4Attacks, StaticExchangeSign) {
    set("4k3/8/4p3/3p4/4P3/8/8/3QK3 w - - 0 1");
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_E4, SQ_D5)), 1);  // pawn takes pawn
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_E1, SQ_F2)), 1);  // king move
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_D1, SQ_D5)), 198 - 2521 + 198);
    set("4k3/8/8/3r4/8/8/8/3QK3 w - - 0 1");
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_D1, SQ_D5)), 1270);  // queen takes a free rook
    set("4k3/8/4p3/3r4/8/8/8/3RK3 w - - 0 1");
    EXPECT_EQ(static_exchange_sign(board, make_move_word(SQ_D1, SQ_D5)), 1);  // rook takes rook
}

TEST_F(R4Attacks, BareMaterialIsDrawn) {
    struct Case {
        const char* fen;
        bool drawn;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4KB2 b - - 0 1", true},
        {"4kb2/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", false},   // two knights
        {"4kn2/8/8/8/8/8/8/4KN2 w - - 0 1", false},   // a knight each
        {"4k3/8/8/8/8/8/8/4KR2 w - - 0 1", false},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},   // a pawn
        {"4k3/p7/8/8/8/8/8/4KB2 w - - 0 1", false},
    };
    for (const Case& c : cases) {
        set(c.fen);
        EXPECT_EQ(is_drawn(board), c.drawn) << c.fen;
    }
}

TEST_F(R4Attacks, FiftyMoveRuleLikeReleaseSix) { check_fifty_move_cases(); }

TEST_F(R4Attacks, RepetitionsFromFourPliesBack) {
    const Move shuffle[] = {make_move_word(SQ_G1, SQ_F3), make_move_word(SQ_G8, SQ_F6),
                            make_move_word(SQ_F3, SQ_G1), make_move_word(SQ_F6, SQ_G8)};
    set(START_FEN);
    StateRecord st[4];
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(is_drawn(board)) << i;
        make_move_checked(board, shuffle[i], st[i]);
    }
    EXPECT_TRUE(is_drawn(board));

    // The record two plies back is never compared, even with an equal key.
    set(START_FEN);
    StateRecord two[2];
    make_move_checked(board, shuffle[0], two[0]);
    make_move_checked(board, shuffle[1], two[1]);
    board.state->position_key = board.start_state.position_key;
    EXPECT_FALSE(is_drawn(board));

    // A null move in the stretch hides the repetition.
    set(START_FEN);
    StateRecord more[6];
    make_move_checked(board, shuffle[0], more[0]);
    make_move_checked(board, shuffle[1], more[1]);
    make_null_move(board, more[2]);
    make_null_move(board, more[3]);
    make_move_checked(board, shuffle[2], more[4]);
    make_move_checked(board, shuffle[3], more[5]);
    EXPECT_FALSE(is_drawn(board));

    // A repetition six plies back is found too, with none at two or four.
    set("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    const Move rook_walk[] = {make_move_word(SQ_A1, SQ_A2), make_move_word(SQ_E8, SQ_D8),
                              make_move_word(SQ_A2, SQ_A3), make_move_word(SQ_D8, SQ_D7),
                              make_move_word(SQ_A3, SQ_A1), make_move_word(SQ_D7, SQ_E8)};
    StateRecord walk[6];
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(is_drawn(board)) << i;
        make_move_checked(board, rook_walk[i], walk[i]);
    }
    EXPECT_TRUE(is_drawn(board));
}

}  // namespace
