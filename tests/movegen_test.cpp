/*
 * Pins down the move generators: the moves they return, the order they come in, when castling is
 * granted, and how a LegalMoveArray ends. The order and castling tests hand whole tables of cases
 * to shared helpers, while the array tests load a position into the fixture's board and build the
 * array from it. The random-game test sets up its own boards and takes only the prepared core
 * tables from the fixture. Those tables must therefore exist before a test body starts, which the
 * fixture sees to.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "tests/board_support.h"
#include "tests/move_support.h"
#include "tests/movegen_checks.h"

namespace {

// GoogleTest builds a new fixture object for every test, so a position loaded by one test is not
// carried into another.
class MovegenTest : public ::testing::Test {
protected:
    // Runs before each test body. The random-game cross-check leaves building the tables to its
    // caller, and this call is where that happens.
    void SetUp() override { ensure_core_tables(); }
    Board board;
    // Replaces the position on the fixture's board, so one test can load several in turn. An array
    // built from the earlier position has to be built again afterwards. Chess960 is off by default
    // because the tests that call this use standard positions.
    void set(const char* fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
};

// Exact generation orders: each is part of the engine's behaviour (root
// move order, move-path listing).
TEST_F(MovegenTest, ExactOrders) {
    // A row holds a label, a FEN, the Chess960 flag, the generator and the expected moves.
    // Castling is written as the king moving to its own rook's square, so e1h1c is king side. The
    // two rows with a rook on d1 belong together: evasions give d1, d2, e2, f2; the legal filter
    // drops d2, puts the last move f2 in its slot and ends with d1, f2, e2. In the pin row the
    // bishop moves come first and all fall, so king moves fill the slots from the back: f2, d2,
    // f1, d1.
    check_orders({
        {"start position, legal", START_FEN, false, generate_legal,
         mvs({"a2a3", "b2b3", "c2c3", "d2d3", "e2e3", "f2f3", "g2g3", "h2h3", "a2a4", "b2b4", "c2c4", "d2d4",
              "e2e4", "f2f4", "g2g4", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"})},
        {"promotion, captures kind: capture first, queen only", "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", false,
         generate_captures, mvs({"e7d8q", "e7e8q"})},
        {"promotion, quiets kind: under-promotions, then king", "3r3k/4P3/8/8/8/8/8/K7 w - - 0 1", false,
         generate_quiets, mvs({"e7d8r", "e7d8b", "e7d8n", "e7e8r", "e7e8b", "e7e8n", "a1b1", "a1a2", "a1b2"})},
        {"promotion, non-evasions: all four per destination, first direction first",
         "2r1r2k/3P4/8/8/8/8/8/K7 w - - 0 1", false, generate_non_evasions,
         mvs({"d7e8q", "d7e8r", "d7e8b", "d7e8n", "d7c8q", "d7c8r", "d7c8b", "d7c8n", "d7d8q", "d7d8r", "d7d8b",
              "d7d8n", "a1b1", "a1a2", "a1b2"})},
        {"black pawns: first capture direction is south-west", "k7/8/8/8/3p4/2P1P3/8/7K b - - 0 1", false,
         generate_captures, mvs({"d4c3", "d4e3"})},
        {"groups: pushes, double pushes, captures, en passant", "4k3/8/8/3pP3/8/1p6/P1P5/4K3 w - d6 0 1", false,
         generate_non_evasions,
         mvs({"a2a3", "c2c3", "e5e6", "a2a4", "c2c4", "a2b3", "c2b3", "e5d6e", "e1d1", "e1f1", "e1d2", "e1e2",
              "e1f2"})},
        {"check from a rook two squares away: no king step on its line", "4k3/8/8/8/8/8/8/2r1K3 w - - 0 1", false,
         generate_evasions, mvs({"e1d2", "e1e2", "e1f2"})},
        {"adjacent checker: capture allowed, stepping away along the line not", "4k3/8/8/8/8/8/8/3rK3 w - - 0 1",
         false, generate_evasions, mvs({"e1d1", "e1d2", "e1e2", "e1f2"})},
        {"legal filter: a removed slot takes the last move", "4k3/8/8/8/8/8/8/3rK3 w - - 0 1", false,
         generate_legal, mvs({"e1d1", "e1f2", "e1e2"})},
        {"double check: king moves only", "4r2k/8/8/8/1N6/3n4/8/4K3 w - - 0 1", false, generate_evasions,
         mvs({"e1d1", "e1f1", "e1d2", "e1f2"})},
        {"single check: king moves first, then blocks and captures", "4r2k/8/8/8/8/2N5/R7/4K3 w - - 0 1", false,
         generate_evasions, mvs({"e1d1", "e1f1", "e1d2", "e1f2", "c3e2", "c3e4", "a2e2"})},
        {"en passant removes the checking pawn", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", false, generate_evasions,
         mvs({"c5b4", "c5c4", "c5d4", "c5b5", "c5d5", "c5b6", "c5c6", "c5d6", "e4d3e"})},
        {"en passant is no evasion against another checker", "8/8/8/8/3Pp3/8/R5k1/K7 b - d3 0 1", false,
         generate_evasions, mvs({"g2f1", "g2g1", "g2h1", "g2f3", "g2g3", "g2h3"})},
        {"castling after the king moves, king side first", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false,
         generate_quiets,
         mvs({"a1b1", "a1c1", "a1d1", "a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "h1f1", "h1g1", "h1h2",
              "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "e1d1", "e1f1", "e1d2", "e1e2", "e1f2", "e1h1c", "e1a1c"})},
        {"Chess960 castling, king side first", "4k3/8/8/8/8/8/PPPPPPPP/1R2K1R1 w GB - 0 1", true,
         generate_quiets,
         mvs({"a2a3", "b2b3", "c2c3", "d2d3", "e2e3", "f2f3", "g2g3", "h2h3", "a2a4", "b2b4", "c2c4", "d2d4",
              "e2e4", "f2f4", "g2g4", "h2h4", "b1a1", "b1c1", "b1d1", "g1f1", "g1h1", "e1d1", "e1f1", "e1g1c",
              "e1b1c"})},
        {"black castles too", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", false, generate_legal,
         mvs({"a8a1", "a8a2", "a8a3", "a8a4", "a8a5", "a8a6", "a8a7", "a8b8", "a8c8", "a8d8", "h8h1", "h8h2",
              "h8h3", "h8h4", "h8h5", "h8h6", "h8h7", "h8f8", "h8g8", "e8d7", "e8e7", "e8f7", "e8d8", "e8f8",
              "e8h8c", "e8a8c"})},
        {"captures: pieces in type order, king last", "k7/8/3n4/3p4/2N1Q3/3r4/4K3/8 w - - 0 1", false,
         generate_captures, mvs({"c4d6", "e4d3", "e4d5", "e2d3"})},
        {"quiet checks: discovered first, then pawns", "4k3/8/3P4/8/4N3/8/8/4R1K1 w - - 0 1", false,
         generate_quiet_checks, mvs({"e4d2", "e4f2", "e4c3", "e4g3", "e4c5", "e4g5", "e4f6", "d6d7"})},
        {"quiet checks: uncovering pawn off the king's file, not along it; direct pawn check",
         "4k3/8/2P2P2/8/B7/8/4P3/K3R3 w - - 0 1", false, generate_quiet_checks, mvs({"c6c7", "f6f7"})},
        {"quiet checks: all single pushes, then all double pushes, uncovering ones unfiltered",
         "8/8/8/3k4/8/8/2P1P1P1/K6B w - - 0 1", false, generate_quiet_checks,
         mvs({"g2g3", "c2c4", "e2e4", "g2g4"})},
        {"quiet checks: knight promotions that check, capture before push",
         "6r1/2P1kP2/8/8/8/8/8/K7 w - - 0 1", false, generate_quiet_checks, mvs({"f7g8n", "c7c8n"})},
        {"quiet checks: candidates by square (king off queen lines), then direct checks by type",
         "4k3/8/6N1/1N5B/4K3/8/Q7/4R3 w - - 0 1", false, generate_quiet_checks,
         mvs({"e4d3", "e4f3", "e4d4", "e4f4", "e4d5", "e4f5", "g6f4", "g6h4", "g6e5", "g6e7", "g6f8", "g6h8",
              "b5d6", "b5c7", "a2e6", "a2f7", "a2a8", "a2g8"})},
        {"quiet checks: castling that checks comes last", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", false,
         generate_quiet_checks, mvs({"h1f1", "h1h8", "e1h1c"})},
        {"evasions: promotions taking the checker, then blocking, all four kinds",
         "r6K/1P1P4/8/8/8/8/8/4k3 w - - 0 1", false, generate_evasions,
         mvs({"h8g7", "h8h7", "b7a8q", "b7a8r", "b7a8b", "b7a8n", "b7b8q", "b7b8r", "b7b8b", "b7b8n", "d7d8q",
              "d7d8r", "d7d8b", "d7d8n"})},
        {"evasions: black single pushes, then double pushes, onto the check line",
         "8/1p1p4/2p5/k6R/8/8/8/7K b - - 0 1", false, generate_evasions,
         mvs({"a5a4", "a5b4", "a5a6", "a5b6", "c6c5", "b7b5", "d7d5"})},
        {"en passant by two black pawns, origins ascending", "4k3/8/8/8/3pPp2/8/8/4K3 b - e3 0 1", false,
         generate_captures, mvs({"d4e3e", "f4e3e"})},
        {"pieces of one type by list slot, not by square", "k7/8/4p3/6N1/8/p7/8/1N5K w - - 0 1", false,
         generate_captures, mvs({"g5e6", "b1a3"})},
        {"legal filter with a pin: moved-in moves are tested again", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", false,
         generate_legal, mvs({"e1f2", "e1d2", "e1f1", "e1d1"})},
    });
}

// Castling rules: when a right is refused and when it is granted.
TEST_F(MovegenTest, CastlingCases) { check_castling_cases(CASTLING_CASES); }

// The first position is stalemate: the queen on f7 covers g8, g7 and h7 but does not attack h8.
// The second is checkmate, with the queen on g7 protected by its king. The array must come out
// empty in both, whether or not the side to move is in check.
TEST_F(MovegenTest, NoLegalMove) {
    for (const char* fen : {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1"}) {
        set(fen);
        // Built inside the loop, after the position is loaded, because the moves are generated
        // from the board in its constructor.
        LegalMoveArray legal(board);
        EXPECT_EQ(legal.size(), 0u) << fen;
        // Even an empty array holds the end marker in its first slot, so a loop that runs until
        // MOVE_NONE stops at once.
        EXPECT_EQ(legal.moves[0].move, MOVE_NONE) << fen;
        // The marker is stored but does not count as a move. Without this rule, a caller asking
        // about a missing move would be told that it is legal.
        EXPECT_FALSE(legal.contains(MOVE_NONE));
    }
}

// The start position has 20 legal moves: 8 single pawn pushes, 8 double pushes and 4 knight moves.
// That makes index 20 the slot just past the last move.
TEST_F(MovegenTest, LegalMoveArrayEndsWithNone) {
    set(START_FEN);
    LegalMoveArray legal(board);
    // An ASSERT, so a wrong count ends the test here. The next check uses 20 as a fixed index,
    // which marks the end only if the size is right.
    ASSERT_EQ(legal.size(), 20u);
    EXPECT_EQ(legal.moves[20].move, MOVE_NONE);
    EXPECT_TRUE(legal.contains(mv("g1f3")));
    // No knight goes from g1 to g3, so a lookup must compare the whole move; sharing the origin
    // square with g1f3 is not enough.
    EXPECT_FALSE(legal.contains(mv("g1g3")));
    size_t walked = 0;
    // Walks the way a caller without the size would, from the cursor to the marker. Reaching 20
    // shows that a new array's cursor stands on the first move and that no marker sits among the
    // moves.
    for (const ScoredMove* p = legal.cursor; p->move != MOVE_NONE; ++p) ++walked;
    EXPECT_EQ(walked, 20u);
}

// Cross-checks of the generators against each other and against the
// board's own tests, over positions of random games.
TEST_F(MovegenTest, GeneratorsAgreeOverRandomGames) { check_generators_over_random_games(); }

}  // namespace
