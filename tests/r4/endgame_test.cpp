// Release-4 endgame value and scaling functions on example positions (all
// of them positions the validating FEN front accepts), called directly;
// each case also on the colour-flipped board (tests/endgame_cases.h).
// The cases lean on what release 4 computes differently from release 6;
// the cases it shares with release Tessel are in tests/r4/endgame_kept_cases.h.
#include <gtest/gtest.h>

#include <string>

#include "core/bitboard.h"
#include "core/fen_check.h"
#include "eval/kpk_bitbase.h"
#include "eval/r4/endgame.h"
#include "tests/endgame_cases.h"
#include "tests/kpk_checks.h"
#include "tests/r4/endgame_kept_cases.h"
#include "tests/r4/endgame_support.h"

namespace {

class R4EndgameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_engine_tables(); }
};

TEST_F(R4EndgameTest, ValueFunctions) {
    const ValueCase cases[] = {
        // Nothing to win: each code has its own class, all draws.
        {"KK", "8/8/3k4/8/8/3K4/8/8 w - - 0 1", value_object<EndgameKk>, WHITE, 0},
        {"KK, black's object", "8/8/3k4/8/8/3K4/8/8 b - - 0 1", value_object<EndgameKk>, BLACK, 0},
        {"KBK", "8/8/3k4/8/8/3K4/8/2B5 w - - 0 1", value_object<EndgameKbk>, WHITE, 0},
        {"KNK", "8/8/3k4/8/8/3K4/8/2N5 b - - 0 1", value_object<EndgameKnk>, WHITE, 0},
        {"minor pieces only", "8/8/3k4/8/8/3K4/8/2B1Nb2 w - - 0 1", value_object<EndgameMinorDraw>, WHITE, 0},
        // KRKN: edge push + this release's knight-distance table.
        {"KRKN knight at distance 4", "1k6/8/8/8/4n3/8/8/R3K3 b - - 0 1", value_object<EndgameKrkn>, WHITE, -120},
        {"KRKN knight at distance 7", "k7/8/8/8/8/8/8/1R2K2n w - - 0 1", value_object<EndgameKrkn>, WHITE, 180},
        {"KRKN knight beside its king", "k7/1n6/8/8/8/8/8/1R2K3 w - - 0 1", value_object<EndgameKrkn>, WHITE, 110},
        // KBBKN: bishop value + proximity + 32 per king-knight step + 8 per
        // missing knight step square.
        {"KBBKN knight in the corner", "n6k/8/8/8/8/8/8/2BBK3 w - - 0 1", value_object<EndgameKbbkn>, WHITE, 1139},
        {"KBBKN knight in the corner, weak to move", "n6k/8/8/8/8/8/8/2BBK3 b - - 0 1", value_object<EndgameKbbkn>,
         WHITE, -1139},
        {"KBBKN central knight", "7k/8/8/3n4/8/8/8/2BBK3 w - - 0 1", value_object<EndgameKbbkn>, WHITE, 995},
        {"KBBKN knight on the edge, kings close", "8/8/8/8/8/2k5/8/n1BBK3 w - - 0 1", value_object<EndgameKbbkn>,
         WHITE, 857 + 100 + 64 + 48},
    };
    check_value_cases(cases, r4_board);
    check_value_cases(KEPT_VALUE_CASES, r4_board);
}

TEST_F(R4EndgameTest, ScalingFunctions) {
    const ScalingCase cases[] = {
        // Bishop and rook pawns: the promotion square of the other colour,
        // the weak king within a file of the pawns and in the corner or on
        // or beyond the rank of the front pawn.
        {"h-pawn, light bishop, king e7", "8/4k3/7P/8/8/8/8/K4B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_NONE},
        {"h-pawn, king beside the pawn", "8/8/6kP/8/8/8/8/K4B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_DRAW},
        {"h-pawn, king a rank behind it", "8/8/8/7P/6k1/8/8/K4B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_NONE},
        {"two h-pawns, the front one counts", "8/8/8/7P/6k1/7P/8/K4B2 b - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"two h-pawns, king level with the front one", "8/8/8/6kP/8/7P/8/K4B2 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_DRAW},
        // Knight pawns against a weak pawn on its second rank.
        {"g-pawns, bishop of the weak pawn's colour", "7k/6p1/6P1/8/8/8/8/K3B3 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"g-pawns, no strong pawn in front of the weak one", "8/6p1/7k/8/6P1/8/8/K4B2 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_DRAW},
        {"g-pawns, strong king nearer", "5K2/6p1/6P1/7k/8/8/8/5B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_NONE},
        // Queen against rook and pawns (black queen, white fortress).
        {"fortress held by two pawns", "q7/8/8/3k4/8/5R2/4P2P/6K1 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>,
         BLACK, SCALE_DRAW},
        {"rook not defended by a pawn", "q7/8/8/3k4/8/4R3/6PP/6K1 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>,
         BLACK, SCALE_NONE},
        // Rook pawns against a bare king.
        {"a-pawns, king next to the corner", "8/1k6/8/8/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>,
         WHITE, SCALE_DRAW},
        {"a-pawns, king beside their file", "8/8/8/1k6/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>,
         WHITE, SCALE_NONE},
        {"pawns on two files", "k7/8/8/8/8/8/PP6/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
         SCALE_NONE},
    };
    check_scaling_cases(cases, r4_board);
    check_scaling_cases(KEPT_SCALING_CASES, r4_board);
}

// With a light bishop the mating corners are a8 and h1, with a dark one a1
// and h8: with the strong king two steps away, those corners score highest.
TEST_F(R4EndgameTest, KbnkCornersOfTheBishopsColour) {
    struct Case {
        Square bishop;
        Square best[2], worst[2];
    };
    const Case cases[] = {
        {SQ_E4, {SQ_A8, SQ_H1}, {SQ_A1, SQ_H8}},  // e4 is light
        {SQ_D4, {SQ_A1, SQ_H8}, {SQ_A8, SQ_H1}},  // d4 is dark
    };
    const EndgameKbnk kbnk(WHITE);
    auto value = [&](Square bishop, Square weak_king) {
        // The strong king two steps from the corner, towards the centre.
        const Square wk = make_square(file_of(weak_king) == 0 ? 2 : 5, rank_of(weak_king) == 0 ? 2 : 5);
        Board board = empty_r4_board();
        put_piece(board, WHITE, KING, wk);
        put_piece(board, WHITE, BISHOP, bishop);
        put_piece(board, WHITE, KNIGHT, SQ_D5);
        put_piece(board, BLACK, KING, weak_king);
        board.side_to_move = WHITE;
        return kbnk.evaluate(board);
    };
    for (const Case& c : cases)
        for (Square best : c.best)
            for (Square worst : c.worst) {
                EXPECT_EQ(value(c.bishop, best), 15300) << square_name(best);
                EXPECT_EQ(value(c.bishop, worst), 15230) << square_name(worst);
            }
}

// The value of KPK in all four orientations (white or black pawn side,
// pawn on files a-d or e-h) against the independent solver: a win is
// 15258 + the normalised pawn rank, signed by the side to move.
TEST_F(R4EndgameTest, KpkValueMatchesSolverInEveryOrientation) {
    const EndgameKpk white(WHITE), black(BLACK);
    const EndgameFunction* const functions[COLOR_NB] = {&white, &black};
    Board board = empty_r4_board();
    EXPECT_EQ(kpk_solver::count_kpk_value_mismatches(functions, board, 15000), 0);
}

// The bitbase release 4 shares, against the independent solver.
TEST_F(R4EndgameTest, KpkBitbaseMatchesSolver) { EXPECT_EQ(kpk_solver::count_bitbase_mismatches(), 0); }

}  // namespace
