// Tessel's tables, generators and board: LineThrough beside SquaresBetween,
// king steps out of check kept off the checking line, castling, pins asked
// for either colour, and the checks and legality decided with one line
// lookup. The Tessel binary builds Tessel's tables: the link gives the
// shared start-up helpers this release's build_bitboard_tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/attacks.h"
#include "releases/tessel/core/tessel_board.h"
#include "tests/attack_cases.h"
#include "tests/bitboard_support.h"
#include "tests/move_support.h"
#include "tests/movegen_checks.h"
#include "tests/r4/core_support.h"

namespace {

class TesselCore : public ::testing::Test {
protected:
    void SetUp() override { ensure_r4_core_tables(); }
    Board board;
    void set(const char* fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
};

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

using TesselBitboard = TesselCore;

// The rank, file or diagonal through two squares, walked square by square
// from board edge to board edge; empty for a square with itself and for
// squares on no common line.
Bitboard walked_line(Square a, Square b) {
    const int df = file_of(b) - file_of(a), dr = rank_of(b) - rank_of(a);
    if (a == b || (df != 0 && dr != 0 && std::abs(df) != std::abs(dr))) return 0;
    const int step_file = (df > 0) - (df < 0), step_rank = (dr > 0) - (dr < 0);
    int f = file_of(a), r = rank_of(a);
    while (f - step_file >= 0 && f - step_file < 8 && r - step_rank >= 0 && r - step_rank < 8) {
        f -= step_file;
        r -= step_rank;
    }
    Bitboard line = 0;
    for (; f >= 0 && f < 8 && r >= 0 && r < 8; f += step_file, r += step_rank) line |= 1ULL << make_square(f, r);
    return line;
}

TEST_F(TesselBitboard, LineThroughAndSquaresBetween) {
    const Bitboard A1_H8 = 0x8040201008040201ULL, H1_A8 = 0x0102040810204080ULL;
    const Bitboard E_FILE = 0x1010101010101010ULL, RANK_4 = 0x00000000FF000000ULL;
    const struct Case {
        Square a, b;
        Bitboard line, between;
    } cases[] = {
        {SQ_E4, SQ_E4, 0, 0},
        {SQ_B1, SQ_C3, 0, 0},  // a knight's step apart
        {SQ_A1, SQ_H8, A1_H8, A1_H8 & ~square_set({SQ_A1, SQ_H8})},
        {SQ_C3, SQ_E5, A1_H8, square_set({SQ_D4})},
        {SQ_H8, SQ_A1, A1_H8, A1_H8 & ~square_set({SQ_A1, SQ_H8})},
        {SQ_H1, SQ_A8, H1_A8, H1_A8 & ~square_set({SQ_H1, SQ_A8})},
        {SQ_E4, SQ_E6, E_FILE, square_set({SQ_E5})},
        {SQ_D4, SQ_E4, RANK_4, 0},  // neighbours still give the whole line
        {SQ_E1, SQ_E2, E_FILE, 0},
        {SQ_A2, SQ_B1, square_set({SQ_A2, SQ_B1}), 0},  // the two-square diagonal
        {SQ_H7, SQ_G8, square_set({SQ_H7, SQ_G8}), 0},
        {SQ_A1, SQ_B3, 0, 0},
        {SQ_A8, SQ_H1, H1_A8, H1_A8 & ~square_set({SQ_H1, SQ_A8})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineThrough[c.a][c.b], c.line) << square_name(c.a) << square_name(c.b);
        EXPECT_EQ(SquaresBetween[c.a][c.b], c.between) << square_name(c.a) << square_name(c.b);
    }
}

// Every pair against the line walked on the board, and the two tables
// against each other.
TEST_F(TesselBitboard, EveryPairOfSquares) {
    for (int a = 0; a < SQUARE_NB; ++a)
        for (int b = 0; b < SQUARE_NB; ++b) {
            const Square s1 = Square(a), s2 = Square(b);
            const Bitboard line = LineThrough[s1][s2];
            ASSERT_EQ(line, walked_line(s1, s2)) << square_name(s1) << square_name(s2);
            ASSERT_EQ(line, LineThrough[s2][s1]);
            if (!line) {
                ASSERT_EQ(SquaresBetween[s1][s2], 0u) << square_name(s1) << square_name(s2);
                continue;
            }
            ASSERT_EQ(SquaresBetween[s1][s2] & ~line, 0u);
            ASSERT_TRUE(line & SquareBit[s1] && line & SquareBit[s2]);
            // Every square of the line lies on the line of s1 and itself.
            for (Bitboard rest = line & ~SquareBit[s1]; rest;)
                ASSERT_EQ(LineThrough[s1][pop_lowest_bit(rest)], line) << square_name(s1) << square_name(s2);
        }
}

// ---------------------------------------------------------------------------
// Move generation
// ---------------------------------------------------------------------------

using TesselMovegen = TesselCore;

TEST_F(TesselMovegen, KingStepsOutOfCheck) {
    check_orders({
        {"rook next to the king: only the step behind it along the file goes", "7k/8/8/8/8/4r3/4K3/8 w - - 0 1",
         false, generate_evasions, mvs({"e2d1", "e2f1", "e2d2", "e2f2", "e2d3", "e2e3", "e2f3"})},
        {"... d3 and f3 fall to the legality test, the capture stands", "7k/8/8/8/8/4r3/4K3/8 w - - 0 1", false,
         generate_legal, mvs({"e2d1", "e2f1", "e2d2", "e2f2", "e2e3"})},
        {"... and falls too when the rook is defended", "7k/8/8/8/5p2/4r3/4K3/8 w - - 0 1", false, generate_legal,
         mvs({"e2d1", "e2f1", "e2d2", "e2f2"})},
        {"checked along a rank: no step along it, not even beyond the king's shadow", "7k/8/8/8/r2K4/8/8/8 w - - 0 1",
         false, generate_evasions, mvs({"d4c3", "d4d3", "d4e3", "d4c5", "d4d5", "d4e5"})},
        {"queen touching the king diagonally: only its diagonal is kept off", "7k/8/8/8/8/8/1K6/qN6 w - - 0 1",
         false, generate_evasions, mvs({"b2a1", "b2c1", "b2a2", "b2c2", "b2a3", "b2b3"})},
        {"... the legal steps", "7k/8/8/8/8/8/1K6/qN6 w - - 0 1", false, generate_legal,
         mvs({"b2a1", "b2c1", "b2b3", "b2c2"})},
        {"bishop checking from afar", "7k/8/8/8/1b6/8/3K4/8 w - - 0 1", false, generate_evasions,
         mvs({"d2c1", "d2d1", "d2c2", "d2e2", "d2d3", "d2e3"})},
        {"knight and pawn checkers keep nothing off", "7k/8/8/8/8/3n4/5p2/4K3 w - - 0 1", false, generate_evasions,
         mvs({"e1d1", "e1f1", "e1d2", "e1e2", "e1f2"})},
        {"single check: blocks and captures after the king", "4r2k/8/8/8/8/2N5/R7/4K3 w - - 0 1", false,
         generate_evasions, mvs({"e1d1", "e1f1", "e1d2", "e1f2", "c3e2", "c3e4", "a2e2"})},
        {"double check: king steps only, the knight that could take stays", "4r2k/8/8/8/1N6/3n4/2B5/4K3 w - - 0 1",
         false, generate_evasions, mvs({"e1d1", "e1f1", "e1d2", "e1f2"})},
        {"en passant removes the checking pawn", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", false, generate_evasions,
         mvs({"c5b4", "c5c4", "c5d4", "c5b5", "c5d5", "c5b6", "c5c6", "c5d6", "e4d3e"})},
    });
}

TEST_F(TesselMovegen, CastlingCases) {
    // With the castling rook lifted, only a slider along the first rank can
    // newly reach the king's target: Tessel looks for enemy rooks and queens.
    const CastlingCase own_cases[] = {
        {"a rook behind the rook would see c1", "k7/8/8/8/8/8/8/rR1K4 w B - 0 1", true, "d1b1c", false},
        {"a bishop behind the rook does not count", "k7/8/8/8/8/8/b7/1R1K4 w B - 0 1", true, "d1b1c", true},
        {"black, a rook behind the rook", "Rr2k3/8/8/8/8/8/8/4K3 b b - 0 1", true, "e8b8c", false},
        {"black, nothing behind the rook", "1r2k3/8/8/8/8/8/8/4K3 b b - 0 1", true, "e8b8c", true},
        {"king already on g1, rook h1, f1 taken", "4k3/8/8/8/8/8/8/5BKR w H - 0 1", true, "g1h1c", false},
        // No square is walked, but the rook still leaves its square.
        {"king already on c1: the rook leaving b1 lets a1 in", "4k3/8/8/8/8/8/8/rRK5 w B - 0 1", true, "c1b1c", false},
        {"king already on c1, nothing behind the rook", "4k3/8/8/8/8/8/8/1RK5 w B - 0 1", true, "c1b1c", true},
        {"king side: g1 attacked", "4k3/8/8/8/8/8/6r1/4K2R w K - 0 1", false, "e1h1c", false},
        {"king side: only the rook's square attacked", "4k3/8/8/8/8/8/7r/4K2R w K - 0 1", false, "e1h1c", true},
        {"queen side: c1 attacked", "4k3/8/8/8/8/8/2r5/R3K3 w Q - 0 1", false, "e1a1c", false},
        {"queen side: d1 attacked", "4k3/8/8/8/8/8/3r4/R3K3 w Q - 0 1", false, "e1a1c", false},
        {"black queen side: b8 attacked, b8 empty", "r3k3/8/8/8/8/8/8/1R2K3 b q - 0 1", false, "e8a8c", true},
        {"no right of the side to move", "r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", false, "e1h1c", false},
    };
    check_castling_cases(CASTLING_CASES);
    check_castling_cases(own_cases);
    // Without a right the side gets no castling move at all.
    set("r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1");
    for (Move m : run(generate_quiets, board)) EXPECT_NE(move_kind(m), CASTLING) << move_name(m);
}

TEST_F(TesselMovegen, LegalListEndsWithMoveNone) {
    set("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    const LegalMoveArray crowded(board);
    EXPECT_EQ(crowded.size(), 218u);
    EXPECT_EQ(crowded.moves[218].move, MOVE_NONE);
    EXPECT_EQ(as_set(run(generate_legal, board)).size(), 218u);
    // Mate and stalemate: the first entry is the end.
    for (const char* fen : {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1"}) {
        set(fen);
        const LegalMoveArray none(board);
        EXPECT_EQ(none.size(), 0u) << fen;
        EXPECT_EQ(none.moves[0].move, MOVE_NONE) << fen;
    }
}

TEST_F(TesselMovegen, GeneratorsAgreeOverRandomGames) { check_generators_over_random_games(); }

// ---------------------------------------------------------------------------
// Board: pins, checks, legality, draws
// ---------------------------------------------------------------------------

using TesselBoard = TesselCore;

TEST_F(TesselBoard, SliderBlockersForEitherColour) {
    const struct Case {
        const char* fen;
        Square king;
        Color sliders, result;
        Bitboard expected;
    } cases[] = {
        // The e1 rook is pinned by the h1 rook; the e4 bishop stands alone
        // between the white e1 rook and the black king.
        {"4k3/8/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", SQ_A1, BLACK, WHITE, square_set({SQ_E1})},
        {"4k3/8/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", SQ_E8, WHITE, WHITE, square_set({SQ_E4})},
        // The colour asked for decides, not the side to move.
        {"4k3/8/8/8/1b2B3/8/3N4/K3R2r b - - 0 1", SQ_A1, BLACK, WHITE, square_set({SQ_E1})},
        {"4k3/4r3/8/8/8/8/8/K3R3 w - - 0 1", SQ_E8, WHITE, BLACK, square_set({SQ_E7})},
        {"4k3/4r3/8/8/8/8/8/K3R3 w - - 0 1", SQ_E8, WHITE, WHITE, 0},
        // Black's pins and discovered-check candidates with white to move.
        {"4k3/4n3/8/8/4Q3/8/1b6/K7 w - - 0 1", SQ_E8, WHITE, BLACK, square_set({SQ_E7})},
        {"4k3/8/8/8/3b4/2p5/8/K7 w - - 0 1", SQ_A1, BLACK, BLACK, square_set({SQ_C3})},
        // Two pieces between, or a slider checking with nothing between: none.
        {"4k3/4r3/8/8/1b2B3/8/3N4/K3R2r w - - 0 1", SQ_E8, WHITE, WHITE, 0},
        {"4k3/8/8/8/8/8/8/K3R3 b - - 0 1", SQ_E8, WHITE, BLACK, 0},
        {"4k3/8/8/8/8/8/8/K3R3 b - - 0 1", SQ_E8, WHITE, WHITE, 0},
        // A lone piece of the other colour between is that colour's pin.
        {"4k3/4p3/8/8/8/8/8/K3R3 w - - 0 1", SQ_E8, WHITE, WHITE, 0},
        {"4k3/4p3/8/8/8/8/8/K3R3 w - - 0 1", SQ_E8, WHITE, BLACK, square_set({SQ_E7})},
    };
    for (const Case& c : cases) {
        set(c.fen);
        EXPECT_EQ(slider_blockers(board, c.king, c.sliders, c.result), c.expected)
            << c.fen << " " << square_name(c.king);
    }
    // Release 4's form returns the side to move's pieces; the check data
    // holds the pins and candidates of the side to move.
    set("4k3/8/8/8/1b2B3/8/3N4/K3R2r w - - 0 1");
    EXPECT_EQ(slider_blockers(board, SQ_A1, BLACK), slider_blockers(board, SQ_A1, BLACK, WHITE));
    CheckData ci;
    init_check_data(ci, board);
    EXPECT_EQ(ci.pinned, square_set({SQ_E1}));
    EXPECT_EQ(ci.discovered_check_candidates, square_set({SQ_E4}));
}

TEST_F(TesselBoard, ChecksGiven) {
    const GivesCheckCase cases[] = {
        // Discovered checks: a pawn or king on the line through the enemy
        // king uncovers nothing while it stays on it; any other piece does.
        {"4k3/8/8/8/4P3/8/8/4R1K1 w - - 0 1", mv("e4e5"), false},
        {"4k3/8/8/8/8/8/4P3/4R1K1 w - - 0 1", mv("e2e4"), false},
        {"4k3/8/8/3p4/4P3/8/8/4R1K1 w - - 0 1", mv("e4d5"), true},
        {"7k/8/8/8/3P4/8/8/B5K1 w - - 0 1", mv("d4d5"), true},
        {"7k/8/8/8/3K4/8/1B6/8 w - - 0 1", mv("d4e5"), false},
        {"7k/8/8/8/3K4/8/1B6/8 w - - 0 1", mv("d4d5"), true},
        {"4k3/8/8/8/4N3/8/8/4R1K1 w - - 0 1", mv("e4c3"), true},
        {"4k3/8/8/8/4B3/8/8/4R1K1 w - - 0 1", mv("e4d5"), true},
        {"4k3/8/8/8/4Q3/8/8/4R1K1 w - - 0 1", mv("e4e6"), true},  // along the line: a direct check
        // Castling checks only through the rook, for both colours and sides.
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", mv("e1h1c"), true},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", mv("e1h1c"), false},
        {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", mv("e1a1c"), true},
        {"r3k3/8/8/8/8/8/8/3K4 b q - 0 1", mv("e8a8c"), true},
        {"4k2r/8/8/8/8/8/8/5K2 b k - 0 1", mv("e8h8c"), true},
        {"4k2r/8/8/8/8/8/8/3K4 b k - 0 1", mv("e8h8c"), false},
        // Chess960: the rook's own target square, wherever king and rook start.
        {"3k4/8/8/8/8/8/8/RK6 w A - 0 1", mv("b1a1c"), true, true},
        {"5k2/8/8/8/8/8/8/5KR1 w G - 0 1", mv("f1g1c"), true, true},
        {"2k5/8/8/8/8/8/8/5KR1 w G - 0 1", mv("f1g1c"), false, true},
        // En passant: both pawns leave the rank.
        {"8/8/8/R1pP3k/8/8/8/K7 w - c6 0 1", mv("d5c6e"), true},
        {"8/8/8/R1pP4/7k/8/8/K7 w - c6 0 1", mv("d5c6e"), false},
        // Promotions attack from the new square with the pawn gone.
        {"8/4P3/5k2/8/8/8/8/K7 w - - 0 1", mv("e7e8n"), true},
        {"8/4P3/5k2/8/8/8/8/K7 w - - 0 1", mv("e7e8q"), false},
        {"8/4P3/8/8/8/4k3/8/K7 w - - 0 1", mv("e7e8q"), true},
        {"8/4P3/8/8/8/4k3/8/K7 w - - 0 1", mv("e7e8r"), true},
        {"8/4P3/8/8/8/4k3/8/K7 w - - 0 1", mv("e7e8b"), false},
    };
    check_gives_check_cases(cases);
    check_gives_check_cases(GIVES_CHECK_CASES);
}

TEST_F(TesselBoard, Legality) {
    const struct Case {
        const char* fen;
        const char* move;
        bool legal;
    } cases[] = {
        // A pinned piece keeps to its line, capturing the pinner included.
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2e5", true},
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2e7", true},
        {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2d2", false},
        {"4k3/8/8/7b/8/8/4B3/3K4 w - - 0 1", "e2f3", true},
        {"4k3/8/8/7b/8/8/4B3/3K4 w - - 0 1", "e2h5", true},
        {"4k3/8/8/7b/8/8/4B3/3K4 w - - 0 1", "e2d3", false},
        {"4k3/8/8/7b/8/8/4P3/3K4 w - - 0 1", "e2e3", false},
        {"4k3/8/8/8/8/8/8/r2PK3 w - - 0 1", "d1d2", false},
        {"k7/8/8/8/8/2q5/1N6/K7 w - - 0 1", "b2c4", false},  // a knight never moves along its pin
        // Unpinned pieces go anywhere their move takes them.
        {"4k3/8/8/8/8/8/4R3/4K3 w - - 0 1", "e2d2", true},
        // En passant that takes both pieces off the king's rank.
        {"8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", "e5d6e", false},
        {"8/8/8/K2pP3/8/8/8/7k w - d6 0 1", "e5d6e", true},
        {"8/8/8/K1pP3r/8/8/8/7k w - c6 0 1", "d5c6e", false},
        {"6bk/8/8/3pP3/8/1K6/8/8 w - d6 0 1", "e5d6e", false},  // the taken pawn shielded a diagonal
        {"6bk/8/8/3pP3/8/8/1K6/8 w - d6 0 1", "e5d6e", true},
        // King steps are tested with the king still on its square: the step
        // away along the checking rank reads as safe, which is why the
        // evasion generator never offers it.
        {"4k3/8/8/8/8/8/8/4K2r w - - 0 1", "e1d1", true},
        {"4k3/8/8/8/8/8/8/4K2r w - - 0 1", "e1d2", true},
        {"4k3/8/8/8/8/8/8/4K1r1 w - - 0 1", "e1f2", true},
        {"4k3/8/8/8/8/8/8/4K1r1 w - - 0 1", "e1f1", false},
        {"4k3/8/8/8/8/3p4/8/4K3 w - - 0 1", "e1e2", false},
        {"4k3/8/8/8/8/3p4/8/4K3 w - - 0 1", "e1d2", true},
    };
    for (const Case& c : cases) {
        set(c.fen);
        const Bitboard pinned = slider_blockers(board, king_square(board, board.side_to_move), ~board.side_to_move,
                                                board.side_to_move);
        EXPECT_EQ(move_is_legal(board, mv(c.move), pinned), c.legal) << c.fen << " " << c.move;
    }
}

TEST_F(TesselBoard, DrawsByRule) {
    const struct Case {
        const char* fen;
        bool drawn;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4KB2 b - - 0 1", true},
        {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", false},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
        // 100 half moves: drawn unless the side to move is mated.
        {"4k3/8/8/8/8/8/4P3/R3K3 w - - 100 80", true},
        {"4k3/8/8/8/8/2N5/3PPP2/r3K3 w - - 100 80", true},   // in check, the knight blocks
        {"4k3/8/8/8/8/8/3PPP2/r3K3 w - - 100 80", false},    // mated
        {"4k3/8/8/8/8/8/4P3/R3K3 w - - 99 80", false},
    };
    for (const Case& c : cases) {
        set(c.fen);
        EXPECT_EQ(is_drawn(board), c.drawn) << c.fen;
    }
    check_fifty_move_cases();
    // A repetition four plies back.
    set(START_FEN);
    StateRecord st[4];
    const char* const shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(is_drawn(board)) << i;
        make_move_checked(board, mv(shuffle[i]), st[i]);
    }
    EXPECT_TRUE(is_drawn(board));
}

// Keys and state made move by move equal the state set up from the FEN text
// of the position reached.
TEST_F(TesselBoard, StateAfterMovesEqualsStateFromFen) {
    const struct Game {
        const char* fen;
        bool chess960;
        std::vector<const char*> moves;
    } games[] = {
        {START_FEN, false, {"e2e4", "d7d5", "e4d5", "c7c5", "d5c6e", "g8f6", "c6b7", "c8d7", "b7a8q", "d8a5"}},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false,
         {"e1h1c", "e8a8c", "a2a4", "b4a3e", "e5f7", "h3g2", "f7d8", "g2f1q"}},
        {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true,
         {"e1f3", "f6e4", "d3e4", "c8b6", "f1f2", "f8e8"}},
    };
    for (const Game& g : games) {
        set(g.fen, g.chess960);
        std::vector<StateRecord> records(g.moves.size());
        for (std::size_t i = 0; i < g.moves.size(); ++i) {
            const Move m = mv(g.moves[i]);
            ASSERT_TRUE(LegalMoveArray(board).contains(m)) << g.fen << " " << g.moves[i];
            make_move_checked(board, m, records[i]);
            Board fresh;
            set_from_fen(fresh, fen_text(board), g.chess960, nullptr);
            EXPECT_EQ(board.state->position_key, fresh.state->position_key) << fen_text(board);
            EXPECT_EQ(board.state->material_key, fresh.state->material_key) << fen_text(board);
            EXPECT_EQ(board.state->pawn_key, fresh.state->pawn_key) << fen_text(board);
            EXPECT_EQ(board.state->checkers, fresh.state->checkers) << fen_text(board);
            EXPECT_EQ(board.state->psq_score, fresh.state->psq_score) << fen_text(board);
        }
    }
}

}  // namespace
