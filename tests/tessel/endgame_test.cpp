// Tessel's endgame knowledge: the seventeen registered codes, the value and
// scaling functions on example positions (each also on the colour-flipped
// board, tests/endgame_cases.h), and the KPK bitbase and value against the
// independent solver. The cases lean on what Tessel computes otherwise than
// release 4: the knight table of KRKN, KBBKN driven to a corner, and release
// 6's bishop, queen, pawn and KRPKB scalings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/board.h"
#include "eval/r4/endgame.h"
#include "eval/r4/endgame_registry.h"
#include "tests/endgame_cases.h"
#include "tests/endgame_positions.h"
#include "tests/endgame_registry_checks.h"
#include "tests/kpk_checks.h"
#include "tests/r4/endgame_kept_cases.h"
#include "tests/r4/endgame_support.h"

namespace {

class TesselEndgameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensure_engine_tables(); }
};

TEST_F(TesselEndgameTest, RegistryHoldsSeventeenCodesForBothColours) {
    const std::map<std::string, std::type_index> expected_class = {
        {"KPK", typeid(EndgameKpk)},      {"KNNK", typeid(EndgameKnnk)},     {"KBNK", typeid(EndgameKbnk)},
        {"KRKP", typeid(EndgameKrkp)},    {"KRKB", typeid(EndgameKrkb)},     {"KRKN", typeid(EndgameKrkn)},
        {"KQKP", typeid(EndgameKqkp)},    {"KQKR", typeid(EndgameKqkr)},     {"KBBKN", typeid(EndgameKbbkn)},
        {"KNPK", typeid(ScalingKnpk)},    {"KNPKB", typeid(ScalingKnpkb)},   {"KRPKR", typeid(ScalingKrpkr)},
        {"KRPKB", typeid(ScalingKrpkb)},  {"KBPKB", typeid(ScalingKbpkb)},   {"KBPKN", typeid(ScalingKbpkn)},
        {"KBPPKB", typeid(ScalingKbppkb)}, {"KRPPKRP", typeid(ScalingKrppkrp)},
    };
    const std::vector<std::string> codes = registered_endgame_codes();
    ASSERT_EQ(codes.size(), expected_class.size());

    EndgameRegistry registry;
    EXPECT_EQ(registry.value_map.size(), 18u);
    EXPECT_EQ(registry.scaling_map.size(), 16u);
    for (const std::string& code : codes)
        for (Color strong : {WHITE, BLACK}) {
            // The key of a real position with the code's material finds it.
            const HashKey key = r4_board(real_position(code, strong)).state->material_key;
            EXPECT_EQ(endgame_code_key(code, strong), key) << code;
            ASSERT_NO_FATAL_FAILURE(expect_registered_function(registry, key, code, strong, strong, expected_class));
        }

    // Bare kings, a single minor piece and a rook alone are left to the
    // material cache (its minor-piece draw and lone king).
    for (const char* fen : {"8/8/3k4/8/8/3K4/8/8 w - - 0 1", "8/8/3k4/8/8/3K4/8/2B5 w - - 0 1",
                            "8/8/3k4/8/8/3K4/8/2N5 b - - 0 1", "8/8/3k4/8/8/3K4/8/2R5 b - - 0 1"}) {
        const HashKey key = r4_board(fen).state->material_key;
        EXPECT_EQ(lookup_value_function(registry, key), nullptr) << fen;
        EXPECT_EQ(lookup_scaling_function(registry, key), nullptr) << fen;
    }
}

TEST_F(TesselEndgameTest, ValueFunctions) {
    // Beside the cases release 4 shares (tests/r4/endgame_kept_cases.h).
    const ValueCase cases[] = {
        // KBNK: 15000 + closeness + corner table, the kings flipped by rank
        // for a light bishop (a8 and h1 become the table's a1 and h8).
        {"KBNK dark bishop, h8, far kings", "7k/8/8/8/8/8/8/K1B1N3 w - - 0 1", value_object<EndgameKbnk>, WHITE,
         15000 + 10 + 200},
        // KRKN: edge push + 0, 5, 20, 40, 60, 80, 90, 100 by the distance of
        // the weak king and its knight.
        {"KRKN knight at distance 4", "1k6/8/8/8/4n3/8/8/R3K3 b - - 0 1", value_object<EndgameKrkn>, WHITE, -150},
        {"KRKN knight at distance 7", "k7/8/8/8/8/8/8/1R2K2n w - - 0 1", value_object<EndgameKrkn>, WHITE, 200},
        {"KRKN knight beside its king", "k7/1n6/8/8/8/8/8/1R2K3 w - - 0 1", value_object<EndgameKrkn>, WHITE, 105},
        // KQKP: closeness, plus 2300 unless a rook or bishop pawn on its
        // seventh rank stands next to its king.
        {"KQKP d-pawn on the seventh", "7K/8/8/8/8/8/3pk3/7Q w - - 0 1", value_object<EndgameKqkp>, WHITE, 2320},
        {"KQKP c-pawn, king away", "7K/8/8/8/8/4k3/2p5/7Q b - - 0 1", value_object<EndgameKqkp>, WHITE, -2340},
        // Lone king: material + edge + closeness, + 15000 for a queen, a
        // rook or a bishop pair; 0 when stalemated with the move.
        {"KRRK stalemate", "7k/8/7K/8/8/8/R7/6R1 b - - 0 1", value_object<EndgameLoneKing>, WHITE, 0},
        {"KRRK, the same king to move elsewhere", "7k/8/6K1/8/8/8/R7/6R1 b - - 0 1", value_object<EndgameLoneKing>,
         WHITE, -(15000 + 2540 + 100 + 100)},
    };
    check_value_cases(cases, r4_board);
    check_value_cases(KEPT_VALUE_CASES, r4_board);
}

// KBBKN: 15000 + corner table + closeness of the kings + distance of the
// weak king from its knight. The corner table (high in a1 and h8) is read
// for the weak king's own square whichever colour is strong, so the value
// of the colour-flipped board reads the table at the mirrored corner.
TEST_F(TesselEndgameTest, KbbknDrivesTheKingToACorner) {
    const struct {
        const char* what;
        const char* fen;
        Value value, flipped;
    } cases[] = {
        {"knight in the far corner", "n6k/8/8/8/8/8/8/2BBK3 w - - 0 1", 15000 + 200 + 10 + 100, 15000 + 130 + 10 + 100},
        {"knight in the far corner, weak to move", "n6k/8/8/8/8/8/8/2BBK3 b - - 0 1", -(15000 + 200 + 10 + 100),
         -(15000 + 130 + 10 + 100)},
        {"central knight", "7k/8/8/3n4/8/8/8/2BBK3 w - - 0 1", 15000 + 200 + 10 + 60, 15000 + 130 + 10 + 60},
        {"king on c3, kings close", "8/8/8/8/8/2k5/8/n1BBK3 w - - 0 1", 15000 + 155 + 100 + 20,
         15000 + 125 + 100 + 20},
        {"king in the centre", "8/8/8/3k4/8/8/8/n1BBK3 b - - 0 1", -(15000 + 110 + 60 + 60),
         -(15000 + 120 + 60 + 60)},
    };
    for (const auto& c : cases) {
        Board board = r4_board(c.fen);
        EXPECT_EQ(EndgameKbbkn(WHITE).evaluate(board), c.value) << c.what;
        flip_board(board);
        EXPECT_EQ(EndgameKbbkn(BLACK).evaluate(board), c.flipped) << c.what << " (flipped)";
    }
}

TEST_F(TesselEndgameTest, ScalingFunctions) {
    // Beside the cases release 4 shares (tests/r4/endgame_kept_cases.h).
    const ScalingCase cases[] = {
        // Rook pawns with the bishop of the other colour than the promotion
        // square: a draw with the weak king on it or next to it only.
        {"h-pawn, king two steps from the corner", "8/8/6kP/8/8/8/8/K4B2 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"two h-pawns, king level with the front one", "8/8/8/6kP/8/7P/8/K4B2 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        // Knight pawns: the weak pawn on its second rank blocked by a strong
        // pawn, the bishop unable to attack it or a single strong pawn, the
        // weak king near it.
        {"g-pawns, bishop of the weak pawn's colour, one pawn", "7k/6p1/6P1/8/8/8/8/K3B3 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_DRAW},
        {"g-pawns, bishop of the weak pawn's colour, two pawns", "7k/6p1/6P1/8/6P1/8/8/K3B3 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"g-pawns, no strong pawn in front of the weak one", "8/6p1/7k/8/6P1/8/8/K4B2 w - - 0 1",
         scaling_object<ScalingBishopRookPawns>, WHITE, SCALE_NONE},
        {"g-pawns, weak king too low", "5K2/6p1/6P1/7k/8/8/8/5B2 w - - 0 1", scaling_object<ScalingBishopRookPawns>,
         WHITE, SCALE_NONE},
        // Queen against rook and pawns: one pawn beside the king must guard
        // the rook on its third rank.
        {"fortress split over two pawns", "q7/8/8/3k4/8/5R2/4P2P/6K1 w - - 0 1",
         scaling_object<ScalingQueenVsRookPawns>, BLACK, SCALE_NONE},
        // Rook pawns against a bare king in front of all of them, within
        // one file.
        {"a-pawns, king on b5 in front", "8/8/8/1k6/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
         SCALE_DRAW},
        {"a-pawns, king on c5", "8/8/8/2k5/8/P7/P7/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE,
         SCALE_NONE},
        {"a-pawns, king level with the front one", "8/8/8/8/Pk6/8/P7/4K3 w - - 0 1",
         scaling_object<ScalingPawnsVsKing>, WHITE, SCALE_NONE},
        {"a- and b-pawns", "k7/8/8/8/8/8/PP6/4K3 w - - 0 1", scaling_object<ScalingPawnsVsKing>, WHITE, SCALE_NONE},
        // KRPKB with a rook pawn: on the fifth rank against a bishop of its
        // colour 24 with the weak king near the square three ahead, else 48;
        // on the sixth 8 with the king at the promotion square and the
        // bishop's diagonal over the square ahead.
        {"KRPKB fifth rank, king near", "8/1k6/8/P3b3/8/8/8/3RK3 w - - 0 1", scaling_object<ScalingKrpkb>, WHITE, 24},
        {"KRPKB fifth rank, king far", "8/8/8/P3b3/8/8/6k1/3RK3 w - - 0 1", scaling_object<ScalingKrpkb>, WHITE, 48},
        {"KRPKB fifth rank, kings facing on the file", "k7/8/K7/P3b3/8/8/8/3R4 w - - 0 1",
         scaling_object<ScalingKrpkb>, WHITE, 48},
        {"KRPKB fifth rank, bishop of the other colour", "8/1k6/8/P2b4/8/8/8/3RK3 w - - 0 1",
         scaling_object<ScalingKrpkb>, WHITE, SCALE_NONE},
        {"KRPKB sixth rank", "1k6/8/P7/2b5/8/8/8/3RK3 w - - 0 1", scaling_object<ScalingKrpkb>, WHITE, 8},
        {"KRPKB knight pawn", "8/1k6/8/1P2b3/8/8/8/3RK3 w - - 0 1", scaling_object<ScalingKrpkb>, WHITE, SCALE_NONE},
        // Computed alike by every release.
        {"pawn against pawn, b6 won", "8/6kp/1P6/8/8/8/8/K7 w - - 0 1", scaling_object<ScalingPawnVsPawn>, WHITE,
         SCALE_NONE},
    };
    check_scaling_cases(cases, r4_board);
    check_scaling_cases(KEPT_SCALING_CASES, r4_board);
}

TEST_F(TesselEndgameTest, KpkBitbaseMatchesSolver) { EXPECT_EQ(kpk_solver::count_bitbase_mismatches(), 0); }

TEST_F(TesselEndgameTest, KpkValueMatchesSolverInEveryOrientation) {
    const EndgameKpk white(WHITE), black(BLACK);
    const EndgameFunction* const functions[COLOR_NB] = {&white, &black};
    Board board = empty_r4_board();
    EXPECT_EQ(kpk_solver::count_kpk_value_mismatches(functions, board, 15000), 0);
}

}  // namespace
