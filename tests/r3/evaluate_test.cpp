// Release 3's static evaluation: colour symmetry up to its rounding ties,
// the rounding itself, the opposite-bishop factors, the weights its
// options give, and the "eval" report byte for byte, in-process and
// through the built program.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/board.h"
#include "eval/r4/eval_constants.h"
#include "tests/engine_process.h"
#include "tests/r3/eval_support.h"

namespace {

struct Position {
    const char* fen;
    bool chess960;
};

// Openings and middlegames, attacks on one king or both (margins), passed
// pawns and races, opposite bishops with one pawn and with several,
// trapped rooks and Chess960 corner bishops, pawnless and lone-king
// endings, and space with many minor pieces.
const Position SYMMETRY_POSITIONS[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", false},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},
    {"r1b2rk1/pp3ppp/2n1p3/q7/3P4/P1PB1N2/5PPP/R2QK2R w KQ - 0 1", false},
    {"2kr3r/ppp2ppp/2n5/2b1p3/4P1q1/2NP1N2/PPP2PPP/R2QKB1R b KQ - 0 9", false},
    {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 w - - 0 1", false},
    {"6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 b - - 0 1", false},
    {"r4rk1/1pp2ppp/p1nq1n2/3p4/3P1B2/2NQ1N2/PPP2PPP/R4RK1 w - - 0 12", false},
    {"2r2rk1/pp1bqppp/2n1pn2/3p4/2PP4/1PN1PN2/P3BPPP/2RQ1RK1 w - - 3 13", false},
    {"r1bq1rk1/pp2nppp/2n1p3/2ppP3/3P4/P1PB1N2/2P2PPP/R1BQK2R w KQ - 1 9", false},
    {"4rrk1/pp1n3p/3q2pQ/2p1pb2/2PP4/2P3N1/P2B2PP/4RRK1 b - - 7 19", false},
    {"6k1/p2R3p/8/8/8/8/P6P/6K1 w - - 0 1", false},
    {"4k3/p2R3p/8/3p4/8/8/8/4K3 w - - 0 1", false},
    {"6k1/p7/8/7P/8/8/6P1/6KR w - - 0 1", false},
    {"k7/7P/8/8/8/8/5PP1/5K1R w - - 0 1", false},
    {"4k3/8/p1n5/1B6/8/8/P7/4K3 w - - 0 1", false},
    {"8/5k2/8/1P2p3/8/6P1/5K2/8 w - - 0 1", false},
    {"8/8/4P3/8/7k/p7/P7/7K b - - 0 1", false},
    {"8/8/4P3/8/2k5/pp6/1P6/7K w - - 0 1", false},
    {"8/3k4/8/3P4/8/8/4K3/8 w - - 0 1", false},
    {"8/5pk1/6p1/8/3B4/2b5/5PPK/8 w - - 0 1", false},
    {"4k3/8/8/8/2B1P3/8/3b4/4K3 w - - 0 1", false},
    {"4k3/8/8/8/2B1P3/8/3b4/4K3 b - - 0 1", false},
    {"k7/8/4P3/8/2B5/8/7b/4K3 w - - 0 1", false},
    {"r3k3/5p2/8/3b4/3B4/8/5P2/R3K3 w Qq - 0 1", false},
    {"8/8/3k4/8/8/2BK4/8/5b2 w - - 0 1", false},
    {"8/8/2nk4/8/8/2BK1N2/8/8 b - - 0 1", false},
    {"7k/8/6K1/8/8/8/8/R7 b - - 0 1", false},
    {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", false},
    {"8/8/8/3k4/8/8/1K6/2BB4 w - - 0 1", false},
    {"2r3k1/5ppp/8/8/8/8/5PPP/2Q3K1 w - - 0 1", false},
    {"1k6/8/8/8/8/8/6PP/3q2KR w - - 0 1", false},
    {"n1b1kb1n/1p1p1p1p/8/8/8/8/1P1P1P1P/N1B1KB1N w - - 0 1", false},
    {"bnrqkrnb/pppppppp/8/8/8/8/PPPPPPPP/BNRQKRNB w FCfc - 0 1", true},
    {"qbbnnrkr/pppppppp/8/8/8/8/PPPPPPPP/QBBNNRKR w HFhf - 0 1", true},
    {"bnrqkrnb/2pppppp/1p6/p7/P7/1P6/2PPPPPP/BNRQKRNB b - - 0 1", true},
};

// The evaluation of a board and of its mirror image, each with the side to
// move as the root colour: the same value and margin for the side to move,
// and the white-view totals before the blend negated exactly. Rounding to
// a multiple of 8 takes halves upward, so a blend of 4 modulo 8 rounds to
// values one step apart after the flip; every other blend gives the same
// value.
TEST(R3Evaluate, ColourSymmetry) {
    auto owner = make_cache_owner();
    int ties = 0;
    for (const Position& p : SYMMETRY_POSITIONS) {
        Board board = board_with_owner(p.fen, owner.get(), p.chess960);
        Board mirror = board;
        flip_board(mirror);

        Value margin, mirror_margin;
        const Value v = evaluate_at_root(board, margin);
        const Value w = evaluate_at_root(mirror, mirror_margin);
        EXPECT_EQ(margin, mirror_margin) << p.fen;

        int u = 0, mirror_u = 0;
        const bool blended = unrounded_value(board, u);
        ASSERT_EQ(blended, unrounded_value(mirror, mirror_u)) << p.fen;
        if (!blended) {
            EXPECT_EQ(v, w) << p.fen;
            continue;
        }
        root_color = board.side_to_move;
        const ScorePair total = traced(board).terms[WHITE][TERM_TOTAL];
        root_color = mirror.side_to_move;
        EXPECT_EQ(traced(mirror).terms[WHITE][TERM_TOTAL], -total) << p.fen;
        EXPECT_EQ(mirror_u, -u) << p.fen;

        if (u % 8 == 4 || u % 8 == -4) {
            ++ties;
            EXPECT_EQ(v - w, board.side_to_move == WHITE ? 8 : -8) << p.fen << " blend " << u;
        } else {
            EXPECT_EQ(v, w) << p.fen << " blend " << u;
        }
    }
    // Two of the blends are ties, so both rules are checked.
    EXPECT_GE(ties, 1);
}

// blend_phases: the end-game half scaled first, the phases weighted, each
// division toward zero, then (v + 4) with its three low bits cleared.
TEST(R3Evaluate, BlendRoundsToMultiplesOfEight) {
    const struct {
        ScorePair score;
        int phase, factor;
        Value expected;
    } cases[] = {
        {make_score(4, 0), 128, 64, 8},
        {make_score(-4, 0), 128, 64, 0},
        {make_score(-5, 0), 128, 64, -8},
        {make_score(3, 0), 128, 64, 0},
        {make_score(11, 0), 128, 64, 8},
        {make_score(12, 0), 128, 64, 16},
        {make_score(-12, 0), 128, 64, -8},
        {make_score(-13, 0), 128, 64, -16},
        {make_score(0, 0), 0, 64, 0},
        {make_score(0, 1000), 0, 64, 1000},
        {make_score(0, 1000), 0, 32, 504},
        // 101 x 32 / 64 = 50 before the blend: (6400 + 3200) / 128 = 75.
        {make_score(100, 101), 64, 32, 72},
        {make_score(-100, -101), 64, 32, -72},
        // (-1 x 127 + 1 x 1) / 128 is 0 toward zero, not -1.
        {make_score(-1, 1), 127, 64, 0},
        {make_score(500, -300), 100, 0, 392},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blend_phases(c.score, c.phase, c.factor), c.expected)
            << mg_value(c.score) << "," << eg_value(c.score) << " phase " << c.phase << " factor " << c.factor;
}

// With one bishop each on squares of opposite colours and the factor still
// normal while pieces are left: 8 for the bishops alone with one pawn, 32
// with more pawns, 50 with other pieces beside them; same-coloured bishops
// keep the factor.
TEST(R3Evaluate, OppositeBishopFactors) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        int factor;
    } cases[] = {
        // The bishop-and-pawn rule of the code "KBPKB" does not apply: the
        // pawn is past its fifth rank and nothing stops it on its file.
        {"k7/8/4P3/8/2B5/8/7b/4K3 w - - 0 1", 8},
        {"k7/8/4P3/8/2B5/8/7b/4K3 b - - 0 1", 8},
        // It does here: the pawn is not past its fifth rank.
        {"k7/8/8/8/2B1P3/8/7b/4K3 w - - 0 1", 0},
        {"4k3/p7/8/8/2B1P3/8/3b4/4K3 w - - 0 1", 32},
        {"8/5pk1/6p1/8/3B4/3b4/5PPK/8 w - - 0 1", 32},
        {"4k3/8/8/8/2B1P3/8/3b4/R3K2r w - - 0 1", 50},
        {"4k3/8/8/8/2B1P3/8/4b3/4K3 w - - 0 1", 64},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        root_color = board.side_to_move;
        const ScorePair total = traced(board).terms[WHITE][TERM_TOTAL];
        MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
        EXPECT_EQ(evaluation_scale_factor(board, me, total), c.factor) << c.fen;
    }
}

// An absurd surplus of material: the report sums it beyond the limit, and
// the value the search takes stops at the limit (a lone king's value
// function included), its margin with it.
TEST(R3Evaluate, SurplusOfMaterialStopsAtTheLimit) {
    expect_surplus_values_and_margins_stop_at_the_limit(
        [](const Board& board, Value& value, Value& margin) { traced(board, value, margin); }, evaluate_at_root);
}

// ---------------------------------------------------------------------------
// The report
// ---------------------------------------------------------------------------

const char* const HEADER =
    "           Eval term |    White    |    Black    |     Total     \n"
    "                     |   MG    EG  |   MG    EG  |   MG     EG   \n"
    "---------------------+-------------+-------------+---------------\n";

// White's queen, knight and bishop bear on black's king (50 danger units
// on the aggressiveness table: 1123, black's margin); black's bishop pins
// white's f2 pawn. Opposite bishops beside other pieces give the factor 50,
// 5010 of material the phase 11. The first row is the piece-square score
// without the tempo. Blend: 3521 x 50 / 64 = 2750, (4531 x 11 + 2750 x 117)
// / 128 = 2903, rounded to 2904, 14.67 pawns. The mirrored board gives the
// mirrored report with the totals negated.
const char* const ATTACK_FEN = "6k1/5ppp/8/2b3NQ/8/3B4/5PPP/6K1 w - - 0 1";
const char* const ATTACK_MIRRORED_FEN = "6k1/5ppp/3b4/8/2B3nq/8/5PPP/6K1 b - - 0 1";
const char* const ATTACK_REPORT =
    "Material, PST, Tempo |   ---   --- |   ---   --- | +16.96 +16.95 \n"
    "  Material imbalance |   ---   --- |   ---   --- |  +0.18  +0.18 \n"
    "               Pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
    "             Knights |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "             Bishops | -0.02 -0.04 |  0.34  0.05 |  -0.36  -0.08 \n"
    "               Rooks |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "              Queens |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "            Mobility |  0.62  0.75 |  0.42  0.46 |  +0.20  +0.29 \n"
    "         King safety |  1.33 -0.08 | -4.34 -0.08 |  +5.67  +0.00 \n"
    "             Threats |  0.27  0.64 |  0.16  0.25 |  +0.11  +0.39 \n"
    "        Passed pawns |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "   Unstoppable pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
    "               Space |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "---------------------+-------------+-------------+---------------\n"
    "               Total |   ---   --- |   ---   --- | +22.88 +17.78 \n"
    "\nUncertainty margin: White: +0.00, Black: +5.67\n"
    "Scaling:   8.59% MG,  91.41% *  78.12% EG.\n"
    "Total evaluation: 14.67";
const char* const ATTACK_MIRRORED_REPORT =
    "Material, PST, Tempo |   ---   --- |   ---   --- | -16.96 -16.95 \n"
    "  Material imbalance |   ---   --- |   ---   --- |  -0.18  -0.18 \n"
    "               Pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
    "             Knights |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "             Bishops |  0.34  0.05 | -0.02 -0.04 |  +0.36  +0.08 \n"
    "               Rooks |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "              Queens |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "            Mobility |  0.42  0.46 |  0.62  0.75 |  -0.20  -0.29 \n"
    "         King safety | -4.34 -0.08 |  1.33 -0.08 |  -5.67  +0.00 \n"
    "             Threats |  0.16  0.25 |  0.27  0.64 |  -0.11  -0.39 \n"
    "        Passed pawns |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "   Unstoppable pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
    "               Space |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "---------------------+-------------+-------------+---------------\n"
    "               Total |   ---   --- |   ---   --- | -22.88 -17.78 \n"
    "\nUncertainty margin: White: +5.67, Black: +0.00\n"
    "Scaling:   8.59% MG,  91.41% *  78.12% EG.\n"
    "Total evaluation: -14.67";

TEST(R3EvalReport, LayoutByteForByte) {
    auto owner = make_cache_owner();
    const std::pair<const char*, const char*> cases[] = {
        {ATTACK_FEN, ATTACK_REPORT},
        {ATTACK_MIRRORED_FEN, ATTACK_MIRRORED_REPORT},
    };
    for (const auto& [fen, report] : cases) {
        Board board = board_with_owner(fen, owner.get());
        EXPECT_EQ(evaluation_report(board), std::string(HEADER) + report) << fen;
    }

    // The rows behind the printed numbers.
    Board board = board_with_owner(ATTACK_FEN, owner.get());
    Value value, margin;
    const EvalTrace t = traced(board, value, margin);
    EXPECT_EQ(value, 2904);
    EXPECT_EQ(margin, 0);
    const struct {
        EvalTerm term;
        ScorePair white, black;
    } rows[] = {
        {TERM_MATERIAL, board.state->psq_score, ScorePair()},
        // Black's bishop pins (66, 11), an outpost (10, 10), one pawn on
        // its colour (-8, -12); white's: an outpost (5, 5) and a pawn.
        {TERM_BISHOP, make_score(-3, -7), make_score(68, 9)},
        // Knight 5, bishop 10, queen 8 squares; black's bishop 9.
        {TERM_MOBILITY, make_score(123, 149), make_score(83, 92)},
        {TERM_KING, make_score(263, -16), make_score(263 - 1123, -16)},
        // Knight, bishop and queen on weak pawns, black's bishop
        // unguarded; black's bishop on f2, white's bishop unguarded.
        {TERM_THREAT, make_score(54, 127), make_score(32, 49)},
        {TERM_TOTAL, make_score(4531, 3521), ScorePair()},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(t.terms[WHITE][r.term], r.white) << r.term;
        EXPECT_EQ(t.terms[BLACK][r.term], r.black) << r.term;
    }

    // The margin given out is the side to move's: none for black to move
    // in the mirrored set-up, the danger to its king (beside the shelter of
    // 263) for white to move there.
    Board mirror = board_with_owner(ATTACK_MIRRORED_FEN, owner.get());
    EXPECT_EQ(evaluate_at_root(mirror, margin), 2904);
    EXPECT_EQ(margin, 0);
    Board attacked = board_with_owner("6k1/5ppp/3b4/8/2B3nq/8/5PPP/6K1 w - - 0 1", owner.get());
    evaluate_at_root(attacked, margin);
    EXPECT_GT(margin, 0);
    EXPECT_EQ(margin, 263 - mg_value(traced(attacked).terms[WHITE][TERM_KING]));
}

// The report weighs the kings for the side to move of its own board, and
// leaves the root colour of a search that may be running as it was.
TEST(R3EvalReport, WeighsKingsForItsOwnSideToMove) {
    auto owner = make_cache_owner();
    for (Color root : {WHITE, BLACK}) {
        root_color = root;
        Board board = board_with_owner(ATTACK_MIRRORED_FEN, owner.get());
        EXPECT_EQ(evaluation_report(board), std::string(HEADER) + ATTACK_MIRRORED_REPORT);
        EXPECT_EQ(root_color.load(), root);
        EXPECT_EQ(evaluation_root_color(), root);
    }
    // Weighed for white instead, black's king would take the cowardice
    // table: 271 x 937 / 256 = 991 rather than 1123.
    Board board = board_with_owner(ATTACK_FEN, owner.get());
    root_color = BLACK;
    EXPECT_EQ(traced(board).terms[BLACK][TERM_KING], make_score(263 - 1123, -16));
    EXPECT_EQ(mg_value(KingDanger[1][50]), 991);
    Value margin;
    const Value weighed_for_black = evaluate(board, margin);
    root_color = WHITE;
    EXPECT_EQ(evaluate(board, margin), 2904);
    EXPECT_NE(weighed_for_black, 2904);
}

// An endgame value function answers for the whole evaluation: every row of
// the report is zero and no margin or scaling line follows.
TEST(R3EvalReport, ValueFunctionLeavesTheRowsEmpty) {
    auto owner = make_cache_owner();
    for (const char* fen : {"7k/8/6K1/8/8/8/8/R7 b - - 0 1", "8/8/2nk4/8/8/2BK1N2/8/8 w - - 0 1",
                            "8/8/8/8/8/8/2k5/K7 w - - 0 1"}) {
        Board board = board_with_owner(fen, owner.get());
        const std::string report = evaluation_report(board);
        EXPECT_EQ(report.compare(0, std::string(HEADER).size(), HEADER), 0) << report;
        EXPECT_EQ(report.find("Uncertainty"), std::string::npos) << fen;
        EXPECT_EQ(report.find("Scaling"), std::string::npos) << fen;
        for (const std::string& line : lines_of(report.substr(std::string(HEADER).size()))) {
            if (line[0] == '-') continue;
            EXPECT_EQ(line.substr(line.size() - 16), "|  +0.00  +0.00 ") << fen << "\n" << line;
        }
        Value margin = 1;
        evaluate_at_root(board, margin);
        EXPECT_EQ(margin, 0) << fen;
    }
}

// "eval" through the program: the same text, whether the loop's colour or
// the report's sets the root colour.
TEST(R3EvalReport, ThroughTheProgram) {
    const std::string session = std::string("position fen ") + ATTACK_FEN + "\neval\nposition fen " +
                                ATTACK_MIRRORED_FEN + "\neval\nquit\n";
    const EngineResult r = run_engine(session);
    ASSERT_FALSE(r.timed_out);
    EXPECT_NE(r.out.find(std::string(HEADER) + ATTACK_REPORT + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string(HEADER) + ATTACK_MIRRORED_REPORT + "\n"), std::string::npos) << r.out;
}

// ---------------------------------------------------------------------------
// Weights from the options
// ---------------------------------------------------------------------------

// Release 3's five weights, each from its own options: the percentage in
// 256ths applied to the internal weight half by half.
TEST(R3EvalWeights, WeightsFromOptions) {
    expect_weights_from_options({
        {{}, WEIGHT_MOBILITY, make_score(289, 344)},
        {{}, WEIGHT_PASSED_PAWNS, make_score(221, 273)},
        {{}, WEIGHT_SPACE, make_score(46, 0)},
        {{}, WEIGHT_KING_DANGER_US, make_score(271, 0)},
        {{}, WEIGHT_KING_DANGER_THEM, make_score(307, 0)},
        {{{"Mobility (Middle Game)", "0"}}, WEIGHT_MOBILITY, make_score(0, 344)},
        {{{"Mobility (Endgame)", "50"}}, WEIGHT_MOBILITY, make_score(289, 172)},
        {{{"Passed Pawns (Middle Game)", "200"}}, WEIGHT_PASSED_PAWNS, make_score(442, 273)},
        {{{"Passed Pawns (Endgame)", "0"}}, WEIGHT_PASSED_PAWNS, make_score(221, 0)},
        // 1 % is 2/256ths: 221 x 2 / 256 and 273 x 2 / 256 truncate to 1 and 2.
        {{{"Passed Pawns (Middle Game)", "1"}, {"Passed Pawns (Endgame)", "1"}}, WEIGHT_PASSED_PAWNS,
         make_score(1, 2)},
        {{{"Space", "200"}}, WEIGHT_SPACE, make_score(92, 0)},
        {{{"Cowardice", "0"}}, WEIGHT_KING_DANGER_US, make_score(0, 0)},
        {{{"Aggressiveness", "200"}}, WEIGHT_KING_DANGER_THEM, make_score(614, 0)},
        // The other weights stay as they are.
        {{{"Aggressiveness", "200"}}, WEIGHT_KING_DANGER_US, make_score(271, 0)},
        {{{"Mobility (Middle Game)", "0"}}, WEIGHT_PASSED_PAWNS, make_score(221, 273)},
        {{{"UCI_AnalyseMode", "true"}}, WEIGHT_MOBILITY, make_score(289, 344)},
    });
}

// t = min(t + 30, 2 i^2 / 5, 1280), weighted by 271 (the root colour's
// king) and 307 (the other king); entries 0 and 100 to 127 stay empty.
TEST(R3EvalWeights, KingDangerTables) {
    expect_king_danger_rows({{0, 0}, {1, 0}, {2, 1}, {5, 10}, {10, 40}, {20, 160}, {37, 547}, {38, 577}, {50, 937},
                             {61, 1267}, {62, 1280}, {99, 1280}, {100, 0}, {127, 0}});
}

// Each weight option changes the rows it weights and no other.
TEST(R3EvalWeights, EachOptionChangesWhatItWeights) {
    auto owner = make_cache_owner();
    const char* const start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const char* const passed = "7k/2K5/3P4/8/8/8/8/n6N w - - 0 1";
    const struct {
        const char* option;
        const char* value;
        const char* fen;
        EvalTerm term;
        Color side;
        ScorePair expected;
    } cases[] = {
        // Knight 2, bishop 0, rook 0, queen 0 squares each side at the start.
        {nullptr, nullptr, start, TERM_MOBILITY, WHITE, make_score(-139, -236)},
        {"Mobility (Middle Game)", "0", start, TERM_MOBILITY, WHITE, make_score(0, -236)},
        {"Mobility (Endgame)", "0", start, TERM_MOBILITY, BLACK, make_score(-139, 0)},
        {nullptr, nullptr, passed, TERM_PASSED, WHITE, make_score(207, 616)},
        {"Passed Pawns (Middle Game)", "0", passed, TERM_PASSED, WHITE, make_score(0, 616)},
        {"Passed Pawns (Endgame)", "0", passed, TERM_PASSED, WHITE, make_score(207, 0)},
        // 64 (eight minors squared) x 8 safe squares x 46 / 256.
        {nullptr, nullptr, start, TERM_SPACE, WHITE, make_score(92, 0)},
        {"Space", "0", start, TERM_SPACE, WHITE, make_score(0, 0)},
        {"Space", "200", start, TERM_SPACE, BLACK, make_score(184, 0)},
        // 6612 of material, no more than 11755: no space term at all.
        {nullptr, nullptr, "1nb1kbn1/pppppppp/8/8/8/8/PPPPPPPP/1NB1KBN1 w - - 0 1", TERM_SPACE, WHITE,
         make_score(0, 0)},
        // Black's king is not the root colour's: aggressiveness weighs it.
        {"Aggressiveness", "0", ATTACK_FEN, TERM_KING, BLACK, make_score(263, -16)},
        {"Cowardice", "0", ATTACK_FEN, TERM_KING, BLACK, make_score(263 - 1123, -16)},
        {"Cowardice", "0", ATTACK_MIRRORED_FEN, TERM_KING, WHITE, make_score(263 - 1123, -16)},
        {"Aggressiveness", "0", ATTACK_MIRRORED_FEN, TERM_KING, WHITE, make_score(263, -16)},
        // With black to move its own king is the root colour's: cowardice.
        {"Cowardice", "0", "6k1/5ppp/8/2b3NQ/8/3B4/5PPP/6K1 b - - 0 1", TERM_KING, BLACK, make_score(263, -16)},
    };
    for (const auto& c : cases) {
        WeightOptions options;
        if (c.option) options.set(c.option, c.value);
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(traced(board).terms[c.side][c.term], c.expected)
            << (c.option ? c.option : "defaults") << " " << c.fen;
    }
}

}  // namespace
