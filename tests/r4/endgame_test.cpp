// Release-4 endgame value and scaling functions on example positions (all
// of them positions the validating FEN front accepts), called directly;
// each case also on the colour-flipped board (tests/endgame_cases.h).
// The cases lean on what release 4 computes differently from release 6; a
// few shared functions are checked too.
#include <gtest/gtest.h>

#include <string>

#include "core/bitboard.h"
#include "core/fen_check.h"
#include "eval/kpk_bitbase.h"
#include "eval/r4/endgame.h"
#include "tests/endgame_cases.h"
#include "tests/kpk_solver.h"
#include "tests/r4/endgame_support.h"

namespace {

class R4EndgameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_engine_tables(); }
};

TEST_F(R4EndgameTest, ValueFunctions) {
    const ValueCase cases[] = {
        // KPK: 15000 + pawn value + rank of the normalised pawn, or a draw.
        {"KPK promotes, strong to move", "8/2P5/5k2/8/8/8/8/K7 w - - 0 1", value_object<EndgameKpk>, WHITE, 15264},
        {"KPK promotes, weak to move", "8/2P5/5k2/8/8/8/8/K7 b - - 0 1", value_object<EndgameKpk>, WHITE, -15264},
        {"KPK on the f-file mirrors", "8/5P2/2k5/8/8/8/8/7K w - - 0 1", value_object<EndgameKpk>, WHITE, 15264},
        {"KPK opposition held", "8/3k4/8/3K4/3P4/8/8/8 w - - 0 1", value_object<EndgameKpk>, WHITE, 0},
        {"KPK opposition lost", "8/3k4/8/3K4/3P4/8/8/8 b - - 0 1", value_object<EndgameKpk>, WHITE, -15261},
        {"KPK rook pawn, king in the corner", "k7/8/8/P7/1K6/8/8/8 w - - 0 1", value_object<EndgameKpk>, WHITE, 0},
        // Nothing to win: each code has its own class, all draws.
        {"KK", "8/8/3k4/8/8/3K4/8/8 w - - 0 1", value_object<EndgameKk>, WHITE, 0},
        {"KK, black's object", "8/8/3k4/8/8/3K4/8/8 b - - 0 1", value_object<EndgameKk>, BLACK, 0},
        {"KBK", "8/8/3k4/8/8/3K4/8/2B5 w - - 0 1", value_object<EndgameKbk>, WHITE, 0},
        {"KNK", "8/8/3k4/8/8/3K4/8/2N5 b - - 0 1", value_object<EndgameKnk>, WHITE, 0},
        {"KNNK", "8/8/3k4/8/8/8/2NN4/4K3 w - - 0 1", value_object<EndgameKnnk>, WHITE, 0},
        {"minor pieces only", "8/8/3k4/8/8/3K4/8/2B1Nb2 w - - 0 1", value_object<EndgameMinorDraw>, WHITE, 0},
        // KBNK: the weak king is driven to a corner of the bishop's colour.
        {"KBNK dark bishop, a1", "8/8/8/8/8/2K5/8/k1B1N3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 15300},
        {"KBNK light bishop, a1", "8/8/8/8/8/2K5/8/k2BN3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 15230},
        {"KBNK light bishop, h1", "8/8/8/8/8/5K2/8/3BN2k w - - 0 1", value_object<EndgameKbnk>, WHITE, 15300},
        {"KBNK light bishop, a8", "k7/8/2K5/8/8/8/8/3BN3 w - - 0 1", value_object<EndgameKbnk>, WHITE, 15300},
        {"KBNK light bishop, a8, weak to move", "k7/8/2K5/8/8/8/8/3BN3 b - - 0 1", value_object<EndgameKbnk>, WHITE,
         -15300},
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
        // Shared with release 6.
        {"KRKB", "1k6/8/8/8/4b3/8/8/R3K3 w - - 0 1", value_object<EndgameKrkb>, WHITE, 90},
        {"KQKR", "8/8/8/8/8/2k5/8/K2Q1r2 w - - 0 1", value_object<EndgameKqkr>, WHITE, 1420},
        {"KRKP king in front of the pawn", "7k/8/8/8/3p4/8/3K4/R7 w - - 0 1", value_object<EndgameKrkp>, WHITE, 1276},
        {"KQKP c-pawn on the seventh", "7K/8/8/8/8/8/2pk4/7Q w - - 0 1", value_object<EndgameKqkp>, WHITE, 20},
        // Lone king: material + edge + proximity, + 15000 for a queen, a
        // rook or a bishop pair; a bishop and a knight earn nothing.
        {"KQK", "8/8/8/8/8/2k5/8/K6Q w - - 0 1", value_object<EndgameLoneKing>, WHITE, 17661},
        {"KRK weak to move", "k7/8/1K6/8/8/8/8/7R b - - 0 1", value_object<EndgameLoneKing>, WHITE, -16470},
        {"KQK stalemate", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", value_object<EndgameLoneKing>, WHITE, 0},
        {"KQK no stalemate with the strong side to move", "k7/2Q5/1K6/8/8/8/8/8 w - - 0 1",
         value_object<EndgameLoneKing>, WHITE, 17721},
        {"KBBK same-coloured bishops", "8/8/8/7k/8/8/8/K1B1B3 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 1752},
        {"KBBK bishop pair", "8/8/8/7k/8/8/8/K1B2B2 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 16752},
        {"KBNK without the bonus", "8/8/8/7k/8/8/8/K1B1N3 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 1733},
        {"KRPK counts the pawn", "8/8/8/7k/8/8/P7/KR6 w - - 0 1", value_object<EndgameLoneKing>, WHITE, 16608},
    };
    check_value_cases(cases, r4_board);
}

TEST_F(R4EndgameTest, ScalingFunctions) {
    const ScalingCase cases[] = {
        // Bishop and rook pawns: the promotion square of the other colour,
        // the weak king within a file of the pawns and in the corner or on
        // or beyond the rank of the front pawn.
        {"h-pawn, light bishop, king h8", "7k/8/7P/8/8/8/8/K4B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_DRAW},
        {"h-pawn, light bishop, king g7", "8/6k1/7P/8/8/8/8/K4B2 b - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_DRAW},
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
        {"h-pawn, bishop of the promotion square", "7k/8/7P/8/8/8/8/K3B3 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"a-pawn, dark bishop, king b8", "1k6/8/8/P7/8/8/8/K1B5 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_DRAW},
        // Knight pawns against a weak pawn on its second rank.
        {"g-pawns, light bishop", "7k/6p1/6P1/8/8/8/8/K4B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>, WHITE,
         SCALE_DRAW},
        {"g-pawns, bishop of the weak pawn's colour", "7k/6p1/6P1/8/8/8/8/K3B3 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"g-pawns, no strong pawn in front of the weak one", "8/6p1/7k/8/6P1/8/8/K4B2 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_DRAW},
        {"g-pawns, strong king nearer", "5K2/6p1/6P1/7k/8/8/8/5B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_NONE},
        // Queen against rook and pawns (black queen, white fortress).
        {"fortress", "q7/8/8/3k4/8/5R2/6P1/6K1 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>, BLACK,
         SCALE_DRAW},
        {"fortress held by two pawns", "q7/8/8/3k4/8/5R2/4P2P/6K1 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>,
         BLACK, SCALE_DRAW},
        {"fortress, king on the third", "q7/8/8/3k4/8/5RK1/6P1/8 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>,
         BLACK, SCALE_NONE},
        {"fortress, attacking king behind", "q7/8/8/8/8/5R2/1k4P1/6K1 w - - 0 1",
         scaling_object<ScalingQueenVsRookPawns>, BLACK, SCALE_NONE},
        {"rook not defended by a pawn", "q7/8/8/3k4/8/4R3/6PP/6K1 w - - 0 1", scaling_object<ScalingQueenVsRookPawns>,
         BLACK, SCALE_NONE},
        // Rook pawns against a bare king.
        {"a-pawns, king on a5 in front", "8/8/8/k7/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
         SCALE_DRAW},
        {"a-pawns, one beyond the king", "8/8/P7/k7/8/8/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
         SCALE_NONE},
        {"a-pawns, king next to the corner", "8/1k6/8/8/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>,
         WHITE, SCALE_DRAW},
        {"a-pawns, king beside their file", "8/8/8/1k6/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>,
         WHITE, SCALE_NONE},
        {"h-pawn, king in the corner", "7k/8/8/8/8/8/7P/K7 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
         SCALE_DRAW},
        {"pawns on two files", "k7/8/8/8/8/8/PP6/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
         SCALE_NONE},
        // Shared with release 6.
        {"KRPKR rook pawn, rook in front", "R7/P5k1/8/8/8/8/r7/4K3 w - - 0 1", scaling_object<ScalingKrpkr>, WHITE,
         SCALE_DRAW},
        {"KNPK black h-pawn, king g1", "8/8/8/8/8/3k4/3n3p/6K1 w - - 0 1", scaling_object<ScalingKnpk>, BLACK,
         SCALE_DRAW},
        {"KBPPKB same-coloured bishops", "8/3k4/8/3P4/3P1b2/8/2B5/K7 w - - 0 1", scaling_object<ScalingKbppkb>, WHITE,
         SCALE_NONE},
        {"KRPPKRP no passer, fifth rank", "r7/5k2/5p2/4P3/5P2/8/8/R5K1 w - - 0 1", scaling_object<ScalingKrppkrp>,
         WHITE, 20},
        {"pawn against pawn, a5 drawn", "k7/7p/8/P7/8/8/8/K7 w - - 0 1", scaling_object<ScalingPawnVsPawn>, WHITE,
         SCALE_DRAW},
    };
    check_scaling_cases(cases, r4_board);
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
    using namespace kpk_solver;
    const Solver& truth = solver();
    const EndgameKpk functions[COLOR_NB] = {EndgameKpk(WHITE), EndgameKpk(BLACK)};
    Board board = empty_r4_board();
    int mismatches = 0;
    for_each_kpk_position([&](int stm, int wk, int bk, int p) {
        const int i = Solver::index(stm, wk, bk, p);
        if (!truth.legal[i]) return;
        const Value won = 15258 + rk(p);
        for (int mask : {0, 7, 56, 63}) {
            const Color strong = mask & 56 ? BLACK : WHITE;
            clear_board(board);
            put_piece(board, strong, KING, Square(wk ^ mask));
            put_piece(board, strong, PAWN, Square(p ^ mask));
            put_piece(board, ~strong, KING, Square(bk ^ mask));
            board.side_to_move = stm == 0 ? strong : ~strong;
            const Value expected = truth.won[i] ? (stm == 0 ? won : -won) : 0;
            const Value actual = functions[strong].evaluate(board);
            if (actual != expected && ++mismatches <= 10)
                ADD_FAILURE() << "mask " << mask << " stm " << stm << " wk " << wk << " bk " << bk << " p " << p
                              << ": " << actual << " instead of " << expected;
        }
    });
    EXPECT_EQ(mismatches, 0);
}

// The bitbase release 4 shares, against the independent solver.
TEST_F(R4EndgameTest, KpkBitbaseMatchesSolver) {
    using namespace kpk_solver;
    const Solver& truth = solver();
    int mismatches = 0;
    for_each_kpk_position([&](int stm, int wk, int bk, int p) {
        const int i = Solver::index(stm, wk, bk, p);
        const bool expected = truth.legal[i] && truth.won[i];
        if (kpk_lookup(Square(wk), Square(p), Square(bk), stm) != expected && ++mismatches <= 10)
            ADD_FAILURE() << "stm " << stm << " wk " << wk << " bk " << bk << " p " << p;
    });
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
