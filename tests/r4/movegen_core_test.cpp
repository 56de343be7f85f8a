// Release 4's move generation: the same kinds and order as release 6, with
// its own king steps out of check, its Chess960 castling test and its
// checking castling instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "tests/move_support.h"
#include "tests/movegen_checks.h"
#include "tests/r4/core_support.h"

namespace {

// Holds release 4's generators to move lists written out by hand, order included, and to a few
// properties of the legal list. The tables of cases go to shared check functions, while the
// remaining tests set the fixture's board themselves and build a LegalMoveArray from it. Setting a
// board comes after the table setup, which the fixture does before each test.
class R4Movegen : public ::testing::Test {
protected:
    // Google Test calls this before each test body, so the tables exist before the first position
    // is set or a generator runs.
    void SetUp() override { ensure_r4_core_tables(); }
    Board board;
    // The one board is reused: a later call replaces the position of an earlier one, as the loop
    // in NoLegalMove relies on.
    void set(const char* fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
};

// Each row gives a description, a position, the Chess960 flag, the generator to run and the moves
// expected from it. A trailing "e" marks en passant and a trailing "c" castling, which is written
// as the king moving onto its own rook: e1h1c is king-side castling from e1.
TEST_F(R4Movegen, ExactOrders) {
    // Evasion lists are not yet legal lists. In the double check row the knight on d3 attacks f2,
    // and e1f2 is still expected, because only the sliding checker's lines remove king steps. A
    // change that filters more steps here breaks these rows even if generate_legal stays right.
    check_orders({
        {"start position: release 6's order", START_FEN, false, generate_legal,
         mvs({"a2a3", "b2b3", "c2c3", "d2d3", "e2e3", "f2f3", "g2g3", "h2h3", "a2a4", "b2b4", "c2c4", "d2d4",
              "e2e4", "f2f4", "g2g4", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3"})},
        {"start position, black", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", false,
         generate_legal,
         mvs({"a7a6", "b7b6", "c7c6", "d7d6", "e7e6", "f7f6", "g7g6", "h7h6", "a7a5", "b7b5", "c7c5", "d7d5",
              "e7e5", "f7f5", "g7g5", "h7h5", "b8a6", "b8c6", "g8f6", "g8h6"})},
        {"queen touching the king diagonally: its rook attacks stop at the knight",
         "7k/8/8/8/8/8/1K6/qN6 w - - 0 1", false, generate_evasions, mvs({"b2a1", "b2c1", "b2c2", "b2b3"})},
        {"the same with b1 empty: c1 goes too", "7k/8/8/8/8/8/1K6/q7 w - - 0 1", false, generate_evasions,
         mvs({"b2a1", "b2c2", "b2b3"})},
        {"rook checking from afar: only the step along its line goes", "4r2k/8/8/8/8/8/8/4K3 w - - 0 1", false,
         generate_evasions, mvs({"e1d1", "e1f1", "e1d2", "e1f2"})},
        {"queen checking along the rank: its diagonal goes too", "7k/8/8/8/8/8/8/q1K5 w - - 0 1", false,
         generate_evasions, mvs({"c1c2", "c1d2"})},
        {"... so no step is removed by the legality filter", "7k/8/8/8/8/8/8/q1K5 w - - 0 1", false, generate_legal,
         mvs({"c1c2", "c1d2"})},
        {"bishop checking from next door: capture allowed", "7k/8/8/8/8/8/3b4/4K3 w - - 0 1", false,
         generate_evasions, mvs({"e1d1", "e1f1", "e1d2", "e1e2", "e1f2"})},
        {"bishop checking from afar: the step beyond the king goes", "7k/8/8/8/1b6/8/3K4/8 w - - 0 1", false,
         generate_evasions, mvs({"d2c1", "d2d1", "d2c2", "d2e2", "d2d3", "d2e3"})},
        {"knight and pawn checkers remove nothing", "7k/8/8/8/8/3n4/5p2/4K3 w - - 0 1", false, generate_evasions,
         mvs({"e1d1", "e1f1", "e1d2", "e1e2", "e1f2"})},
        {"single check: blocks and captures after the king", "4r2k/8/8/8/8/2N5/R7/4K3 w - - 0 1", false,
         generate_evasions, mvs({"e1d1", "e1f1", "e1d2", "e1f2", "c3e2", "c3e4", "a2e2"})},
        {"double check: king moves only", "4r2k/8/8/8/1N6/3n4/8/4K3 w - - 0 1", false, generate_evasions,
         mvs({"e1d1", "e1f1", "e1d2", "e1f2"})},
        {"en passant removes the checking pawn", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", false, generate_evasions,
         mvs({"c5b4", "c5c4", "c5d4", "c5b5", "c5d5", "c5b6", "c5c6", "c5d6", "e4d3e"})},
        {"castling after the king moves, king side first", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false,
         generate_quiets,
         mvs({"a1b1", "a1c1", "a1d1", "a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "h1f1", "h1g1", "h1h2",
              "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "e1d1", "e1f1", "e1d2", "e1e2", "e1f2", "e1h1c", "e1a1c"})},
        {"quiet checks: castling that checks comes last", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", false,
         generate_quiet_checks, mvs({"h1f1", "h1h8", "e1h1c"})},
        {"quiet checks: a queen-side castling that checks", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", false,
         generate_quiet_checks, mvs({"a1d1", "a1a8", "e1a1c"})},
        {"quiet checks: Chess960 castling that checks", "5k2/8/8/8/8/8/8/1R2K1R1 w GB - 0 1", true,
         generate_quiet_checks, mvs({"b1b8", "g1f1", "g1g8", "e1g1c"})},
    });
}

// A row ends with the castling move and whether it is legal. In the first one the king goes from
// d1 to c1 and the rook leaves b1, so the black rook on a1 sees along the rank to c1 and the move
// is refused. A bishop on a2 reaches b1 but not c1, so the same castling stands.
TEST_F(R4Movegen, CastlingCases) {
    // Release 4 looks behind a Chess960 castling rook for any attacker; only
    // a rook or queen can see through that square.
    const CastlingCase own_cases[] = {
        {"rook gone, a rook behind it would see c1", "k7/8/8/8/8/8/8/rR1K4 w B - 0 1", true, "d1b1c", false},
        {"a bishop behind the rook does not count", "k7/8/8/8/8/8/b7/1R1K4 w B - 0 1", true, "d1b1c", true},
        {"black, Chess960, a rook behind the rook", "Rr2k3/8/8/8/8/8/8/4K3 b b - 0 1", true, "e8b8c", false},
        {"black, Chess960, nothing behind the rook", "1r2k3/8/8/8/8/8/8/4K3 b b - 0 1", true, "e8b8c", true},
    };
    check_castling_cases(CASTLING_CASES);
    check_castling_cases(own_cases);
}

// The legal list of a position set up with the most moves a legal position
// has; every list has room for it.
TEST_F(R4Movegen, MostMovesFitTheList) {
    set("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    // The 218 moves fill indices 0 to 217, so index 218 must hold the MOVE_NONE that ends the
    // list.
    const LegalMoveArray legal(board);
    EXPECT_EQ(legal.size(), 218u);
    EXPECT_EQ(legal.moves[218].move, MOVE_NONE);
    EXPECT_LE(legal.size(), size_t(MOVE_LIST_CAPACITY));
    // Equal moves collapse in a set, so 218 entries here show that no move was generated twice.
    EXPECT_EQ(as_set(run(generate_legal, board)).size(), 218u);
}

TEST_F(R4Movegen, NoLegalMove) {
    // The first position is stalemate, the second checkmate, so the list must come out empty both
    // without and with a check.
    for (const char* fen : {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1"}) {
        set(fen);
        const LegalMoveArray legal(board);
        // With no moves the end mark sits at index 0, so code that reads up to MOVE_NONE stops at
        // once.
        EXPECT_EQ(legal.size(), 0u) << fen;
        EXPECT_EQ(legal.moves[0].move, MOVE_NONE) << fen;
    }
}

// The fixture serves only for its table setup here; its board is not passed on.
TEST_F(R4Movegen, GeneratorsAgreeOverRandomGames) { check_generators_over_random_games(); }

}  // namespace
