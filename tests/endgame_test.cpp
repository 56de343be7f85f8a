// Endgame value and scaling functions on example positions (all of them
// positions the validating FEN front accepts), called directly; each case
// also on the colour-flipped board (tests/endgame_cases.h).
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "core/fen_check.h"
#include "eval/endgame.h"
#include "tests/endgame_cases.h"
#include "tests/endgame_test_support.h"
#include "tests/engine_process.h"

namespace {


// Checks endgame knowledge at two levels. The first half creates the value and scaling objects
// directly, feeds them boards from FEN tables and compares exact numbers, so a changed constant or
// rule shows up at the case that names it. The second half drives the built program through its
// text commands and reads the reported evaluation, which shows that the right function is chosen
// and that its answer reaches the final score. Both halves repeat a position with colours flipped,
// and several endings appear in both tables so that the two levels can be compared.
class EndgameTest : public ::testing::Test {
protected:
    // GoogleTest calls this static hook once, before the suite's first test, so the boards built
    // in the tests can count on the tables.
    static void SetUpTestSuite() { ensure_endgame_tables(); }
};

// Expected values are exact and seen from the side to move, so a win for the strong side is
// negative when the other side moves. KPK shows how a number is made up: 10000 for the known win,
// 258 for the pawn and its rank counted from 0. The pawn on c7 gives 10000 + 258 + 6 = 10264, and
// the one on d4 gives 10261. A change to the pawn value therefore moves these entries too.
TEST_F(EndgameTest, ValueFunctions) {
    // Many neighbours differ in one feature, which pins down a single condition. With the KRKP
    // pawn on b3 and its king on e3, the same board gives 1272 or -192 depending on who moves, so
    // the move changes the rule chosen and not just the sign. Two dark bishops on c1 and e1 give
    // 1752, while c1 and f1 cover both colours and earn the 10000 on top: 11752. The KQK stalemate
    // is worth 0 just when the lone king is to move.
    const ValueCase cases[] = {
        // KPK: known win + pawn value + rank of the normalised pawn, or a draw.
        {"KPK promotes, strong to move", "8/2P5/5k2/8/8/8/8/K7 w - - 0 1", value_object<EndgameKpk>, WHITE, 10264},
        {"KPK promotes, weak to move", "8/2P5/5k2/8/8/8/8/K7 b - - 0 1", value_object<EndgameKpk>, WHITE, -10264},
        {"KPK on the f-file mirrors", "8/5P2/2k5/8/8/8/8/7K w - - 0 1", value_object<EndgameKpk>, WHITE, 10264},
        {"KPK opposition held", "8/3k4/8/3K4/3P4/8/8/8 w - - 0 1", value_object<EndgameKpk>, WHITE, 0},
        {"KPK opposition lost", "8/3k4/8/3K4/3P4/8/8/8 b - - 0 1", value_object<EndgameKpk>, WHITE, -10261},
        {"KPK rook pawn, king in the corner", "k7/8/8/P7/1K6/8/8/8 w - - 0 1", value_object<EndgameKpk>, WHITE, 0},
        {"KPK rook pawn, weak to move", "k7/8/8/P7/1K6/8/8/8 b - - 0 1", value_object<EndgameKpk>, WHITE, 0},
        {"KNNK", "8/8/3k4/8/8/8/2NN4/4K3 w - - 0 1", value_object<EndgameKnnk>, WHITE, 0},
        // KBNK: the weak king is driven to a corner of the bishop's colour.
        {"KBNK dark bishop, a1", "8/8/8/8/8/2K5/8/k1B1N3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 10300},
        {"KBNK light bishop, a1", "8/8/8/8/8/2K5/8/k2BN3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 10230},
        {"KBNK light bishop, h1", "8/8/8/8/8/5K2/8/3BN2k w - - 0 1", value_object<EndgameKbnk>, WHITE, 10300},
        // KRKP, one case per rule.
        {"KRKP king in front of the pawn", "7k/8/8/8/3p4/8/3K4/R7 w - - 0 1", value_object<EndgameKrkp>, WHITE, 1276},
        {"KRKP king in front, weak to move", "7k/8/8/8/3p4/8/3K4/R7 b - - 0 1", value_object<EndgameKrkp>, WHITE,
         -1276},
        {"KRKP defender far away", "7K/8/8/8/8/1p6/7k/R7 w - - 0 1", value_object<EndgameKrkp>, WHITE, 1272},
        {"KRKP defender just far enough, strong to move", "7K/8/8/8/8/1p2k3/8/R7 w - - 0 1",
         value_object<EndgameKrkp>, WHITE, 1272},
        {"KRKP defender one step short, weak to move", "7K/8/8/8/8/1p2k3/8/R7 b - - 0 1", value_object<EndgameKrkp>,
         WHITE, -192},
        {"KRKP pawn escorted, attacker far", "7K/8/8/8/8/3k4/2p5/7R w - - 0 1", value_object<EndgameKrkp>, WHITE, 32},
        {"KRKP race", "8/8/8/3pk3/8/5K2/8/R7 w - - 0 1", value_object<EndgameKrkp>, WHITE, 224},
        {"KRKB", "1k6/8/8/8/4b3/8/8/R3K3 w - - 0 1", value_object<EndgameKrkb>, WHITE, 90},
        {"KRKN", "1k6/8/8/8/4n3/8/8/R3K3 b - - 0 1", value_object<EndgameKrkn>, WHITE, -150},
        // KQKP: no queen bonus against a rook or bishop pawn on the seventh.
        {"KQKP c-pawn on the seventh", "7K/8/8/8/8/8/2pk4/7Q w - - 0 1", value_object<EndgameKqkp>, WHITE, 20},
        {"KQKP a-pawn on the seventh", "7K/8/8/8/8/8/p6Q/1k6 w - - 0 1", value_object<EndgameKqkp>, WHITE, 10},
        {"KQKP b-pawn on the seventh", "7K/8/8/8/8/8/1pk5/7Q w - - 0 1", value_object<EndgameKqkp>, WHITE, 2320},
        {"KQKP c-pawn, king not beside it", "7K/8/8/8/8/4k3/2p5/7Q w - - 0 1", value_object<EndgameKqkp>, WHITE,
         2340},
        {"KQKR", "8/8/8/8/8/2k5/8/K2Q1r2 w - - 0 1", value_object<EndgameKqkr>, WHITE, 1420},
        // Lone king: material + edge + proximity (+ known win).
        {"KQK", "8/8/8/8/8/2k5/8/K6Q w - - 0 1", value_object<EndgameLoneKing>, WHITE, 12661},
        {"KRK weak to move", "k7/8/1K6/8/8/8/8/7R b - - 0 1", value_object<EndgameLoneKing>, WHITE, -11470},
        {"KQK stalemate", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", value_object<EndgameLoneKing>, WHITE, 0},
        {"KQK no stalemate with the strong side to move", "k7/2Q5/1K6/8/8/8/8/8 w - - 0 1",
         value_object<EndgameLoneKing>, WHITE, 12721},
        {"KBBK same-coloured bishops", "8/8/8/7k/8/8/8/K1B1B3 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 1752},
        {"KBBK bishop pair", "8/8/8/7k/8/8/8/K1B2B2 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 11752},
        {"KRPK counts the pawn", "8/8/8/7k/8/8/P7/KR6 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 11608},
    };
    // The table's length is deduced from the array, so rows can be added freely. An invalid FEN is
    // reported as a failure and skipped, and the remaining rows still run.
    check_value_cases(cases, board_from);
}

// Factors don't depend on a sign convention, yet the side to move can still decide them. With the
// KRPKR pawn on d7 and the black king on d8, a white king on e6 gives SCALE_NONE when White moves
// and SCALE_DRAW when Black does; from f6, one step further off, it is a draw even with White to
// move. Keep such groups together when a distance limit changes.
TEST_F(EndgameTest, ScalingFunctions) {
    // SCALE_NONE is the expected answer when no rule applies, so those rows guard against a rule
    // reaching too far. In KRPPKRP a black pawn on f6 stands ahead of both e5 and f4, so neither
    // is passed and the factor is 20; moved to g6 it no longer holds e5, and the answer is
    // SCALE_NONE. For the a-pawn, a bishop on c1 is dark and can't control the light corner a8,
    // which gives a draw, while a bishop on d1 can.
    const ScalingCase cases[] = {
        {"KNPK black h-pawn, king g1", "8/8/8/8/8/3k4/3n3p/6K1 w - - 0 1", scaling_object<ScalingKnpk>, BLACK,
         SCALE_DRAW},
        {"KNPK black h-pawn, king h1", "8/8/8/8/8/3k4/3n3p/7K w - - 0 1", scaling_object<ScalingKnpk>, BLACK,
         SCALE_DRAW},
        {"KNPK black h-pawn, king e1", "8/8/8/8/8/3k4/3n3p/4K3 w - - 0 1", scaling_object<ScalingKnpk>, BLACK,
         SCALE_NONE},
        {"KNPK a7, king a8", "k7/P7/8/8/8/8/8/K1N5 w - - 0 1", scaling_object<ScalingKnpk>, WHITE, SCALE_DRAW},
        {"KNPK pawn not yet on a7", "1k6/8/P7/8/8/8/8/K1N5 w - - 0 1", scaling_object<ScalingKnpk>, WHITE,
         SCALE_NONE},
        {"KNPKB bishop controls the path", "5b1k/8/8/3P4/8/8/8/K1N5 w - - 0 1", scaling_object<ScalingKnpkb>, WHITE,
         4},
        {"KNPKB path free", "6bk/8/8/3P4/8/8/8/K1N5 w - - 0 1", scaling_object<ScalingKnpkb>, WHITE, SCALE_NONE},
        // KRPKR
        {"KRPKR rook pawn, rook in front", "R7/P5k1/8/8/8/8/r7/4K3 w - - 0 1", scaling_object<ScalingKrpkr>, WHITE,
         SCALE_DRAW},
        {"KRPKR rook pawn, rook on the third", "R7/P5k1/8/8/8/r7/8/4K3 w - - 0 1", scaling_object<ScalingKrpkr>,
         WHITE, SCALE_DRAW},
        {"KRPKR rook pawn, king shelters on b6", "R7/P5k1/1K6/8/r7/8/8/8 w - - 0 1", scaling_object<ScalingKrpkr>,
         WHITE, SCALE_NONE},
        {"KRPKR rook pawn, rook on the third, king on b6", "R7/P5k1/1K6/8/8/r7/8/8 w - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_DRAW},
        {"KRPKR no rule applies", "7r/8/8/3P4/3K4/8/8/k6R b - - 0 1", scaling_object<ScalingKrpkr>, WHITE,
         SCALE_NONE},
        {"KRPKR third-rank defence", "3k4/8/r7/8/3P4/3K4/8/7R w - - 0 1", scaling_object<ScalingKrpkr>, WHITE,
         SCALE_DRAW},
        {"KRPKR rook behind the pawn", "r7/8/4K3/3P4/8/8/7k/3R4 w - - 0 1", scaling_object<ScalingKrpkr>, WHITE, 100},
        {"KRPKR king in front of a young pawn", "8/7r/3k4/8/3P4/8/8/K3R3 w - - 0 1", scaling_object<ScalingKrpkr>,
         WHITE, 10},
        {"KRPKR sixth-rank pawn, rook checks from the first", "4k3/8/3P4/8/2K5/8/7R/r7 w - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_DRAW},
        {"KRPKR sixth-rank pawn, rook far to the side", "4k3/8/3P4/7r/2K5/8/7R/8 b - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_DRAW},
        {"KRPKR rook far to the side needs the defender to move", "4k3/8/3P4/7r/2K5/8/7R/8 w - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_NONE},
        {"KRPKR king on the queening square, attacker near", "3k4/3P4/4K3/8/8/8/7R/r7 w - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_NONE},
        {"KRPKR king on the queening square, defender to move", "3k4/3P4/4K3/8/8/8/7R/r7 b - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_DRAW},
        {"KRPKR king on the queening square, attacker a step away", "3k4/3P4/5K2/8/8/8/7R/r7 w - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_DRAW},
        {"KRPKR defender blocks, attacker far", "r7/8/8/3k4/3P4/8/1R6/7K w - - 0 1", scaling_object<ScalingKrpkr>,
         WHITE, SCALE_DRAW},
        {"KRPKR defender blocks, attacker near", "r7/8/8/3k4/3P4/4K3/1R6/8 w - - 0 1", scaling_object<ScalingKrpkr>,
         WHITE, 10},
        {"KRPKR defender blocks, its rook near the attacker", "8/8/8/3k4/3P4/8/1R3r2/7K w - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, 10},
        {"KRPKR defender blocks, rook near, defender to move", "8/8/8/3k4/3P4/8/1R3r2/7K b - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, SCALE_DRAW},
        {"KRPKR seventh-rank pawn, rook behind", "r7/3P4/4K3/8/8/8/7k/3R4 w - - 0 1", scaling_object<ScalingKrpkr>,
         WHITE, 124},
        {"KRPKR defender a file beside a young pawn", "8/7r/4k3/8/3P4/8/8/K6R w - - 0 1",
         scaling_object<ScalingKrpkr>, WHITE, 14},
        // KRPKB
        {"KRPKB rook pawn, bishop of its colour", "1k6/2b5/8/P7/8/8/8/2K1R3 w - - 0 1", scaling_object<ScalingKrpkb>,
         WHITE, 24},
        {"KRPKB rook pawn, king far", "8/2b5/8/P7/8/8/7k/2K1R3 w - - 0 1", scaling_object<ScalingKrpkb>, WHITE, 48},
        {"KRPKB bishop of the other colour", "1k6/3b4/8/P7/8/8/8/2K1R3 w - - 0 1", scaling_object<ScalingKrpkb>, WHITE,
         SCALE_NONE},
        {"KRPKB centre pawn", "1k6/2b5/8/3P4/8/8/8/2K1R3 w - - 0 1", scaling_object<ScalingKrpkb>, WHITE, SCALE_NONE},
        {"KRPKB defender on the corner, attacker two squares below", "k7/2b5/K7/P7/8/8/8/4R3 w - - 0 1",
         scaling_object<ScalingKrpkb>, WHITE, 48},
        {"KRPKB sixth-rank pawn, bishop guards the seventh", "1k6/8/P7/8/3b4/8/8/4K2R w - - 0 1",
         scaling_object<ScalingKrpkb>, WHITE, 8},
        {"KRPKB sixth-rank pawn, bishop on the next file", "1k6/8/Pb6/8/8/8/8/4K2R w - - 0 1",
         scaling_object<ScalingKrpkb>, WHITE, SCALE_NONE},
        // KBPKB
        {"KBPKB opposite bishops, fifth rank", "7k/2b5/8/3P4/2B5/8/8/K7 w - - 0 1", scaling_object<ScalingKbpkb>,
         WHITE, SCALE_DRAW},
        {"KBPKB same bishops", "3b2k1/8/8/3P4/8/2B5/8/K7 w - - 0 1", scaling_object<ScalingKbpkb>, WHITE, SCALE_NONE},
        {"KBPKB king blocks the pawn", "8/8/3k4/3P4/8/2B5/8/K3b3 w - - 0 1", scaling_object<ScalingKbpkb>, WHITE,
         SCALE_DRAW},
        {"KBPKB opposite bishops, far bishop guards the path", "8/8/3P4/8/2B4b/8/8/K6k w - - 0 1",
         scaling_object<ScalingKbpkb>, WHITE, SCALE_DRAW},
        {"KBPKB opposite bishops, bishop too near the pawn", "8/4b3/3P4/8/2B5/8/8/K6k w - - 0 1",
         scaling_object<ScalingKbpkb>, WHITE, SCALE_NONE},
        {"KBPKN king blocks the pawn", "8/8/3k4/8/3P4/8/8/K1B2n2 w - - 0 1", scaling_object<ScalingKbpkn>, WHITE,
         SCALE_DRAW},
        {"KBPKN king beside the pawn's file", "8/8/4k3/8/3P4/8/8/K1B2n2 w - - 0 1", scaling_object<ScalingKbpkn>,
         WHITE, SCALE_NONE},
        // KBPPKB
        {"KBPPKB same-coloured bishops", "8/3k4/8/3P4/3P1b2/8/2B5/K7 w - - 0 1", scaling_object<ScalingKbppkb>,
         WHITE, SCALE_NONE},
        {"KBPPKB doubled pawns blocked", "8/3k4/8/3P1b2/3P4/2B5/8/K7 w - - 0 1", scaling_object<ScalingKbppkb>, WHITE,
         SCALE_DRAW},
        {"KBPPKB king blocks, bishop guards the square beside", "8/6b1/3k4/3P4/4P3/8/8/1K3B2 w - - 0 1",
         scaling_object<ScalingKbppkb>, WHITE, SCALE_DRAW},
        {"KBPPKB king blocks, bishop elsewhere", "8/8/3k3b/3P4/4P3/8/8/1K3B2 w - - 0 1",
         scaling_object<ScalingKbppkb>, WHITE, SCALE_NONE},
        {"KBPPKB king blocks, pawns two ranks apart", "8/8/3k3b/3P4/8/4P3/8/1K3B2 w - - 0 1",
         scaling_object<ScalingKbppkb>, WHITE, SCALE_DRAW},
        // KRPPKRP
        {"KRPPKRP no passer, fifth rank", "r7/5k2/5p2/4P3/5P2/8/8/R5K1 w - - 0 1", scaling_object<ScalingKrppkrp>,
         WHITE, 20},
        {"KRPPKRP with a passer", "r7/5k2/6p1/4P3/5P2/8/8/R5K1 w - - 0 1", scaling_object<ScalingKrppkrp>, WHITE,
         SCALE_NONE},
        {"KRPPKRP no passer, sixth rank", "r3k3/5p2/4P3/5P2/8/8/8/R5K1 w - - 0 1", scaling_object<ScalingKrppkrp>,
         WHITE, 40},
        // Generic functions of the material module.
        {"wrong-coloured rook pawn", "1k6/8/8/P7/8/8/8/K1B5 w - - 0 1", scaling_object<ScalingBishopRookPawns>, WHITE,
         SCALE_DRAW},
        {"right-coloured rook pawn", "1k6/8/8/P7/8/8/8/K2B4 w - - 0 1", scaling_object<ScalingBishopRookPawns>, WHITE,
         SCALE_NONE},
        {"wrong-coloured rook pawn, king away", "8/8/2k5/P7/8/8/8/K1B5 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"blocked knight pawns", "7k/6p1/6P1/8/8/8/4B3/K7 w - - 0 1", scaling_object<ScalingBishopRookPawns>, WHITE,
         SCALE_DRAW},
        {"queen against rook and pawn fortress", "8/4kp2/4r3/8/8/8/3Q4/K7 w - - 0 1",
         scaling_object<ScalingQueenVsRookPawns>, WHITE, SCALE_DRAW},
        {"queen against rook and pawn, rook loose", "8/4kp2/8/4r3/8/8/3Q4/K7 w - - 0 1",
         scaling_object<ScalingQueenVsRookPawns>, WHITE, SCALE_NONE},
        {"rook pawns against a king in front", "k7/8/8/P7/P7/8/8/K7 w - - 0 1", scaling_object<ScalingPawnsVsKing>,
         WHITE, SCALE_DRAW},
        {"knight pawn against a king in front", "k7/8/8/1P6/8/8/8/K7 w - - 0 1", scaling_object<ScalingPawnsVsKing>,
         WHITE, SCALE_NONE},
        {"pawn against pawn, b5 not probed", "8/8/7p/1P6/8/8/8/K5k1 w - - 0 1", scaling_object<ScalingPawnVsPawn>,
         WHITE, SCALE_NONE},
        {"pawn against pawn, a5 drawn", "k7/7p/8/P7/8/8/8/K7 w - - 0 1", scaling_object<ScalingPawnVsPawn>, WHITE,
         SCALE_DRAW},
        {"pawn against pawn, opposition held", "8/3k3p/8/3K4/3P4/8/8/8 w - - 0 1", scaling_object<ScalingPawnVsPawn>,
         WHITE, SCALE_DRAW},
        {"pawn against pawn, opposition lost", "8/3k3p/8/3K4/3P4/8/8/8 b - - 0 1", scaling_object<ScalingPawnVsPawn>,
         WHITE, SCALE_NONE},
        {"pawn against pawn, a6 won", "7k/1K5p/P7/8/8/8/8/8 w - - 0 1", scaling_object<ScalingPawnVsPawn>, WHITE,
         SCALE_NONE},
    };
    // Results are compared as int, which lets named constants and plain factors such as 24 or 48
    // share one column.
    check_scaling_cases(cases, board_from);
}

TEST_F(EndgameTest, KbnkDrivesTowardsTheBishopsCorners) {
    // One object serves all the comparisons below, which test order between corners and not exact
    // scores. White is to move on these boards, so a larger value is better for the strong side.
    const EndgameKbnk kbnk(WHITE);
    // White king e5, knight d1, bishop on c1 (dark) or f1 (light); the weak
    // king in each corner in turn.
    auto value = [&](const char* top_rank, const char* bottom_rank) {
        // The two arguments become ranks 8 and 1, and the white king stays on e5. Each call must
        // place exactly one black king, in either text.
        const std::string fen = std::string(top_rank) + "/8/8/4K3/8/8/8/" + bottom_rank + " w - - 0 1";
        // EXPECT is used because an ASSERT returns without a value, which a lambda returning a
        // score can't do.
        EXPECT_TRUE(fen_is_valid(fen)) << fen;
        return kbnk.evaluate(board_from(fen));
    };
    // Dark bishop: a1 and h8 are its corners.
    EXPECT_GT(value("8", "k1BN4"), value("k7", "2BN4"));
    // Here h8 is also a step nearer to the king on e5 than h1 is, 3 against 4. The a-file pair
    // above has equal distances of 4, so it isolates the effect of the corner's colour.
    EXPECT_GT(value("7k", "2BN4"), value("8", "2BN3k"));
    // Light bishop: a8 and h1.
    EXPECT_GT(value("k7", "3N1B2"), value("8", "k2N1B2"));
    // The reverse of the dark case: h1 must score higher although it is 4 steps from e5 and h8
    // only 3, so the corner has to outweigh the distance between the kings.
    EXPECT_GT(value("8", "3N1B1k"), value("7k", "3N1B2"));
}

// The strong side's pawn decides the mapping, not the square passed in. Black as the strong side
// turns the ranks over, and a pawn on the e- to h-files also mirrors the files. So with a black
// pawn on g7, h8 becomes h1 and then a1, while with the pawn on b7 it stops at h1. Applying just
// one of the two steps to some of the squares would break their relative placement.
TEST_F(EndgameTest, NormalizeSquare) {
    struct Case {
        const char* fen;
        Color strong;
        Square in, out;
    };
    const Case cases[] = {
        {"8/8/8/8/8/8/1P6/K6k w - - 0 1", WHITE, SQ_B2, SQ_B2},
        {"8/8/8/8/8/8/6P1/K6k w - - 0 1", WHITE, SQ_G2, SQ_B2},
        {"K6k/6p1/8/8/8/8/8/8 w - - 0 1", BLACK, SQ_G7, SQ_B2},
        {"K6k/1p6/8/8/8/8/8/8 w - - 0 1", BLACK, SQ_H8, SQ_H1},
        {"K6k/6p1/8/8/8/8/8/8 w - - 0 1", BLACK, SQ_H8, SQ_A1},
    };
    for (const Case& c : cases) EXPECT_EQ(normalize_square(board_from(c.fen), c.strong, c.in), c.out) << c.fen;
}

TEST_F(EndgameTest, ScalingIsRepeatable) {
    // The evaluation may ask a scaling function twice for one position.
    Board board = board_from("R7/P5k1/8/8/8/8/r7/4K3 w - - 0 1");
    const ScalingKrpkr krpkr(WHITE);
    // Both calls use the same const object and the same board, so a result that depended on an
    // earlier call would show here.
    EXPECT_EQ(krpkr.scale(board), krpkr.scale(board));
    EXPECT_EQ(krpkr.strong_side(), WHITE);
    EXPECT_EQ(ScalingKrpkr(BLACK).strong_side(), BLACK);
}

}  // namespace

// ---------------------------------------------------------------------------
// Through the built program: the "eval" report's final value, from white's
// side, for the known endings and their colour-flipped boards.
// ---------------------------------------------------------------------------

namespace {

// An exact comparison is possible where an endgame function supplies the whole value. Where a
// scaling factor is involved, the remaining score depends on the rest of the evaluation, so the
// other two kinds set only a bound on its size.
enum class Expect { VALUE, DRAWN, NOT_DRAWN };

// For the two bounded kinds white_value is not read, and their rows simply put 0 there.
struct EvalCase {
    const char* what;
    const char* fen;
    Expect kind;
    Value white_value;  // for VALUE: the endgame value from white's side
};

// The final value line of each "eval" report, in pawns.
std::vector<double> final_values(const std::string& out) {
    std::vector<double> values;
    const std::string prefix = "Total Evaluation: ";
    // rfind with position 0 can match only at the start of the line, so the label inside other
    // text is ignored. stod stops at the first character that isn't part of the number, so words
    // after it do no harm. Values keep the order of the output, which the pairing by index needs.
    for (const std::string& line : lines_of(out))
        if (line.rfind(prefix, 0) == 0) values.push_back(std::stod(line.substr(prefix.size())));
    return values;
}

TEST(EndgameEvalSession, FinalValuesOfKnownEndings) {
    // Numbers here are from White's side, unlike those in the direct tests: KRK with Black to move
    // is -11470 there and 11470 here. White is the stronger side in these rows, so the exact
    // values are positive or zero.
    const EvalCase cases[] = {
        {"KQK", "8/8/8/8/8/2k5/8/K6Q w - - 0 1", Expect::VALUE, 12661},
        {"KRK, weak side to move", "k7/8/1K6/8/8/8/8/7R b - - 0 1", Expect::VALUE, 11470},
        {"KBNK", "8/8/8/8/8/2K5/8/k1B1N3 w - - 0 1", Expect::VALUE, 10300},
        {"KNNK", "8/8/3k4/8/8/8/2NN4/4K3 w - - 0 1", Expect::VALUE, 0},
        {"KPK won, strong side to move", "8/2P5/5k2/8/8/8/8/K7 w - - 0 1", Expect::VALUE, 10264},
        {"KPK won, weak side to move", "8/2P5/5k2/8/8/8/8/K7 b - - 0 1", Expect::VALUE, 10264},
        {"KPK drawn, strong side to move", "k7/8/8/P7/1K6/8/8/8 w - - 0 1", Expect::VALUE, 0},
        {"KPK drawn, weak side to move", "k7/8/8/P7/1K6/8/8/8 b - - 0 1", Expect::VALUE, 0},
        {"KPK won only with the weak side to move", "8/3k4/8/3K4/3P4/8/8/8 b - - 0 1", Expect::VALUE, 10261},
        {"wrong-coloured rook pawn", "1k6/8/8/P7/8/8/8/K1B5 w - - 0 1", Expect::DRAWN, 0},
        {"right-coloured rook pawn", "1k6/8/8/P7/8/8/8/K2B4 w - - 0 1", Expect::NOT_DRAWN, 0},
        {"KRPKR drawn", "R7/P5k1/8/8/8/8/r7/4K3 w - - 0 1", Expect::DRAWN, 0},
        {"KRPKR not drawn", "r7/8/4K3/3P4/8/8/7k/3R4 w - - 0 1", Expect::NOT_DRAWN, 0},
        {"KBPKB drawn", "7k/2b5/8/3P4/2B5/8/8/K7 w - - 0 1", Expect::DRAWN, 0},
        {"KBPKB not drawn", "3b2k1/8/8/3P4/8/2B5/8/K7 w - - 0 1", Expect::NOT_DRAWN, 0},
        {"KNPK drawn", "k7/P7/8/8/8/8/8/K1N5 w - - 0 1", Expect::DRAWN, 0},
        {"KNPK not drawn", "1k6/8/P7/8/8/8/8/K1N5 w - - 0 1", Expect::NOT_DRAWN, 0},
    };

    EngineProcess engine;
    ASSERT_TRUE(engine.started());
    // Each case prints two reports, the position and then its flipped board, so case i owns values
    // 2i and 2i + 1. Sending position again for the next case replaces the flipped board.
    for (const EvalCase& c : cases) engine.send(std::string("position fen ") + c.fen + "\neval\nflip\neval\n");
    engine.send("quit\n");
    const EngineResult result = engine.finish(20000);
    ASSERT_FALSE(result.timed_out);
    const std::vector<double> values = final_values(result.out);
    // This must stop the test: the loop indexes two values per case, and one missing report would
    // shift the pairs after it. The 17 rows need 34 values, and the whole output is shown if the
    // count differs.
    ASSERT_EQ(values.size(), 2 * std::size(cases)) << result.out;

    // A scaled draw leaves only the side to move's small tempo bonus.
    const double tempo_room = 0.1;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const EvalCase& c = cases[i];
        const double value = values[2 * i], flipped = values[2 * i + 1];
        // Flipping swaps the colours while the report stays on White's side, so the sign turns
        // over. The tiny margin is for floating-point comparison alone.
        EXPECT_NEAR(flipped, -value, 1e-9) << c.what;
        switch (c.kind) {
        // The report is in pawns and the table in internal units, 258 to a pawn: 12661 becomes
        // about 49.074. The margin of 0.006 covers rounding to two decimals, which loses at most
        // 0.005.
        case Expect::VALUE: EXPECT_NEAR(value, c.white_value / 258.0, 0.006) << c.what; break;
        case Expect::DRAWN: EXPECT_LE(std::abs(value), tempo_room) << c.what; break;
        // Half a pawn is 129 units, well above the 0.1 allowed for a draw, so no score can satisfy
        // both kinds.
        case Expect::NOT_DRAWN: EXPECT_GT(std::abs(value), 0.5) << c.what; break;
        }
    }
}

}  // namespace
