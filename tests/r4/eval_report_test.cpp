// Release 4's "eval" report: its layout byte for byte, the start position,
// the weights computed from the weight options and what each option
// changes, and the report through the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/board.h"
#include "eval/apply_weight.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/weights.h"
#include "protocol/r4/benchmark.h"
#include "protocol/loop_commands.h"
#include "tests/engine_process.h"
#include "tests/output_capture.h"
#include "tests/r4/eval_support.h"

namespace {

const char* const HEADER =
    "           Eval term |    White    |    Black    |     Total     \n"
    "                     |   MG    EG  |   MG    EG  |   MG     EG   \n"
    "---------------------+-------------+-------------+---------------\n";
const char* const RULE = "---------------------+-------------+-------------+---------------\n";

EvalTrace traced_report(const Board& board, std::string* text = nullptr) {
    const std::string report = eval_report(board);
    if (text) *text = report;
    return Trace;
}

// The line of a row in a report ("" when there is none).
std::string row_line(const std::string& report, const std::string& name) {
    for (const std::string& line : lines_of(report))
        if (line.size() > 20 && line.compare(0, 20, std::string(20 - name.size(), ' ') + name) == 0) return line;
    return "";
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

// White: rook d7 on the seventh with black's king on the eighth and pawns
// a7 and h7 on its rank, on an open file (74, 97); its 14 squares give the
// mobility (41, 166); it attacks the two unguarded pawns (0, 22). No passed
// pawn, no race, too little material for space. Phase 0 and factor 64: the
// end-game total 1591 rounds to 1588, 8.02 pawns. The flipped board gives
// the same report mirrored, the totals negated.
TEST(R4EvalReport, LayoutByteForByte) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        const char* report;
    } cases[] = {
        {"6k1/p2R3p/8/8/8/8/P6P/6K1 w - - 0 1",
         "Material, PST, Tempo |   ---   --- |   ---   --- |  +6.55  +6.53 \n"
         "  Material imbalance |   ---   --- |   ---   --- |  +0.07  +0.07 \n"
         "               Pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
         "             Knights |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "             Bishops |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "               Rooks |  0.37  0.49 |  0.00  0.00 |  +0.37  +0.49 \n"
         "              Queens |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "            Mobility |  0.21  0.84 |  0.00  0.00 |  +0.21  +0.84 \n"
         "         King safety |  0.32 -0.08 |  0.32 -0.08 |  +0.00  +0.00 \n"
         "             Threats |  0.00  0.11 |  0.00  0.00 |  +0.00  +0.11 \n"
         "        Passed pawns |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "   Unstoppable pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
         "               Space |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "---------------------+-------------+-------------+---------------\n"
         "               Total |   ---   --- |   ---   --- |  +7.20  +8.04 \n"
         "\nUncertainty margin: White: +0.00, Black: +0.00\n"
         "Scaling:   0.00% MG, 100.00% * 100.00% EG.\n"
         "Total evaluation: 8.02"},
        {"6k1/p6p/8/8/8/8/P2r3P/6K1 b - - 0 1",
         "Material, PST, Tempo |   ---   --- |   ---   --- |  -6.55  -6.53 \n"
         "  Material imbalance |   ---   --- |   ---   --- |  -0.07  -0.07 \n"
         "               Pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
         "             Knights |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "             Bishops |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "               Rooks |  0.00  0.00 |  0.37  0.49 |  -0.37  -0.49 \n"
         "              Queens |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "            Mobility |  0.00  0.00 |  0.21  0.84 |  -0.21  -0.84 \n"
         "         King safety |  0.32 -0.08 |  0.32 -0.08 |  +0.00  +0.00 \n"
         "             Threats |  0.00  0.00 |  0.00  0.11 |  +0.00  -0.11 \n"
         "        Passed pawns |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "   Unstoppable pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
         "               Space |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
         "---------------------+-------------+-------------+---------------\n"
         "               Total |   ---   --- |   ---   --- |  -7.20  -8.04 \n"
         "\nUncertainty margin: White: +0.00, Black: +0.00\n"
         "Scaling:   0.00% MG, 100.00% * 100.00% EG.\n"
         "Total evaluation: -8.02"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(eval_report(board), std::string(HEADER) + c.report) << c.fen;
    }
    // The rows behind the printed numbers.
    Board board = board_with_owner(cases[0].fen, owner.get());
    const EvalTrace t = traced_report(board);
    EXPECT_EQ(t.terms[WHITE][TERM_ROOK], make_score(74, 97));
    EXPECT_EQ(t.terms[WHITE][TERM_MOBILITY], make_score(41, 166));
    EXPECT_EQ(t.terms[WHITE][TERM_THREAT], make_score(0, 22));
    EXPECT_EQ(t.terms[WHITE][TERM_TOTAL], make_score(1425, 1591));
}

// Only the Total column cancels in the start position: the tempo is all that
// is left, 24 / 198 and 11 / 198, its sign the side to move's.
TEST(R4EvalReport, StartPosition) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        const char* material;
        const char* total;
        const char* closing;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "Material, PST, Tempo |   ---   --- |   ---   --- |  +0.12  +0.06 ",
         "               Total |   ---   --- |   ---   --- |  +0.12  +0.06 ",
         "\nUncertainty margin: White: +0.00, Black: +0.00\n"
         "Scaling: 100.00% MG,   0.00% * 100.00% EG.\n"
         "Total evaluation: 0.12"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1",
         "Material, PST, Tempo |   ---   --- |   ---   --- |  -0.12  -0.06 ",
         "               Total |   ---   --- |   ---   --- |  -0.12  -0.06 ",
         "\nUncertainty margin: White: +0.00, Black: +0.00\n"
         "Scaling: 100.00% MG,   0.00% * 100.00% EG.\n"
         "Total evaluation: -0.12"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        std::string report;
        const EvalTrace t = traced_report(board, &report);
        EXPECT_EQ(report.compare(0, std::string(HEADER).size(), HEADER), 0) << report;
        EXPECT_EQ(row_line(report, "Material, PST, Tempo"), c.material);
        EXPECT_EQ(row_line(report, "Total"), c.total);
        const std::size_t closing = report.find("\nUncertainty");
        ASSERT_NE(closing, std::string::npos) << report;
        EXPECT_EQ(report.substr(closing), c.closing);
        // Every other row cancels between the colours.
        for (int term = TERM_PAWN; term < TERM_TOTAL; ++term) {
            if (term == TERM_MATERIAL) continue;
            EXPECT_EQ(t.terms[WHITE][term], t.terms[BLACK][term]) << c.fen << " term " << term;
        }
        EXPECT_NE(report.find(std::string(" |  +0.00  +0.00 \n") + RULE), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// Weights from the options
// ---------------------------------------------------------------------------

TEST(R4EvalWeights, WeightsFromOptions) {
    expect_weights_from_options({
        {{}, WEIGHT_MOBILITY, make_score(289, 344)},
        {{}, WEIGHT_KING_DANGER_THEM, make_score(307, 0)},
        {{{"Mobility (Midgame)", "0"}}, WEIGHT_MOBILITY, make_score(0, 344)},
        {{{"Mobility (Midgame)", "50"}, {"Mobility (Endgame)", "50"}}, WEIGHT_MOBILITY, make_score(144, 172)},
        {{{"Space", "200"}}, WEIGHT_SPACE, make_score(92, 0)},
        // 1 % is 2/256ths: 233 x 2 / 256 and 201 x 2 / 256 truncate to 1.
        {{{"Pawn Structure (Midgame)", "1"}, {"Pawn Structure (Endgame)", "1"}}, WEIGHT_PAWN_STRUCTURE,
         make_score(1, 1)},
        {{{"Passed Pawns (Endgame)", "200"}}, WEIGHT_PASSED_PAWNS, make_score(221, 546)},
        {{{"Cowardice", "0"}}, WEIGHT_KING_DANGER_US, make_score(0, 0)},
        {{{"Aggressiveness", "200"}}, WEIGHT_KING_DANGER_THEM, make_score(614, 0)},
        // Analysis mode weights nothing; its change only computes again.
        {{{"UCI_AnalyseMode", "true"}}, WEIGHT_MOBILITY, make_score(289, 344)},
    });
}

// t = min(t + 30, 0.4 i^2, 1280), weighted by 271 (own king) and 307.
TEST(R4EvalWeights, KingDangerTables) {
    expect_king_danger_rows({{0, 0}, {1, 0}, {2, 1}, {3, 3}, {4, 6}, {5, 10}, {10, 40}, {38, 577}, {39, 607},
                             {61, 1267}, {62, 1280}, {99, 1280}, {100, 0}, {127, 0}});
    EXPECT_EQ(KingDanger[1][99], make_score(1355, 0));
    EXPECT_EQ(KingDanger[0][99], make_score(1535, 0));

    WeightOptions options;
    options.set("Cowardice", "0");
    for (int i = 0; i < 128; ++i) EXPECT_EQ(KingDanger[1][i], ScorePair()) << i;
    EXPECT_EQ(KingDanger[0][50], make_score(937 * 307 / 256, 0));
}

namespace {

// Positions where every weighted term shows: middlegames with space, king
// attacks on both kings, passed pawns.
std::vector<std::string> weight_positions() {
    std::vector<std::string> fens(BENCHMARK_POSITIONS.begin(), BENCHMARK_POSITIONS.end());
    fens.push_back("6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 w - - 0 1");
    fens.push_back("6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 b - - 0 1");
    fens.push_back("6k1/p7/8/3N4/4P3/8/P7/6K1 w - - 0 1");
    fens.push_back("r1b2rk1/pp3ppp/2n1p3/q7/3P4/P1PB1N2/5PPP/R2QK2R w KQ - 0 1");
    return fens;
}

struct Evaluation {
    EvalTrace trace;
    std::string report;
    Value value = 0;
    Value margin = 0;
};

Evaluation evaluation_of(const Board& board) {
    Evaluation e;
    e.report = eval_report(board);
    e.trace = Trace;
    e.value = evaluate(board, e.margin);
    return e;
}

// Sets the options on top of the defaults, evaluates every weight position
// both ways and hands each pair to the check. Returns how many positions
// changed their value.
int compare_with_defaults(const std::vector<std::pair<std::string, std::string>>& settings,
                          const std::function<void(const Board&, const Evaluation&, const Evaluation&)>& check) {
    auto owner = make_cache_owner();
    int changed = 0;
    for (const std::string& fen : weight_positions()) {
        Board board = board_with_owner(fen, owner.get());
        ensure_eval_weights();
        const Evaluation before = evaluation_of(board);
        WeightOptions options;
        for (const auto& [name, value] : settings) options.set(name, value);
        const Evaluation after = evaluation_of(board);
        check(board, before, after);
        if (after.trace.terms[WHITE][TERM_TOTAL] != before.trace.terms[WHITE][TERM_TOTAL]) ++changed;
    }
    return changed;
}

// Every row but the given ones and the total is unchanged.
void expect_other_rows_equal(const Evaluation& before, const Evaluation& after, std::vector<int> rows,
                             const std::string& fen) {
    rows.push_back(TERM_TOTAL);
    for (int term = 1; term < TERM_COUNT; ++term) {
        if (std::find(rows.begin(), rows.end(), term) != rows.end()) continue;
        for (int c = 0; c < COLOR_NB; ++c)
            EXPECT_EQ(after.trace.terms[c][term], before.trace.terms[c][term]) << fen << " term " << term;
    }
}

ScorePair row(const Evaluation& e, Color c, EvalTerm term) { return e.trace.terms[c][term]; }

}  // namespace

TEST(R4EvalWeights, MobilityOptionsWeighOnlyMobility) {
    const int changed = compare_with_defaults({{"Mobility (Midgame)", "0"}}, [](const Board& board, const Evaluation& b,
                                                                                   const Evaluation& a) {
        const std::string fen = fen_text(board);
        expect_other_rows_equal(b, a, {TERM_MOBILITY}, fen);
        for (Color c : {WHITE, BLACK}) {
            EXPECT_EQ(mg_value(row(a, c, TERM_MOBILITY)), 0) << fen;
            EXPECT_EQ(eg_value(row(a, c, TERM_MOBILITY)), eg_value(row(b, c, TERM_MOBILITY))) << fen;
        }
        EXPECT_EQ(eg_value(row(a, WHITE, TERM_TOTAL)), eg_value(row(b, WHITE, TERM_TOTAL))) << fen;
        EXPECT_EQ(a.margin, b.margin) << fen;
        const std::string line = row_line(a.report, "Mobility");
        EXPECT_EQ(line.substr(20, 8), " |  0.00") << line;
        EXPECT_EQ(line.substr(34, 8), " |  0.00") << line;
        EXPECT_EQ(line.substr(48, 9), " |  +0.00") << line;
    });
    EXPECT_GT(changed, 0);

    EXPECT_GT(compare_with_defaults({{"Mobility (Endgame)", "0"}},
                                    [](const Board& board, const Evaluation& b, const Evaluation& a) {
                                        const std::string fen = fen_text(board);
                                        expect_other_rows_equal(b, a, {TERM_MOBILITY}, fen);
                                        for (Color c : {WHITE, BLACK}) {
                                            EXPECT_EQ(eg_value(row(a, c, TERM_MOBILITY)), 0) << fen;
                                            EXPECT_EQ(mg_value(row(a, c, TERM_MOBILITY)),
                                                      mg_value(row(b, c, TERM_MOBILITY)))
                                                << fen;
                                        }
                                    }),
              0);
}

// 200 % doubles the space weight to (92, 0); each colour's row doubles up to
// the truncation of the weighting.
TEST(R4EvalWeights, SpaceOptionWeighsOnlySpace) {
    const int changed =
        compare_with_defaults({{"Space", "200"}}, [](const Board& board, const Evaluation& b, const Evaluation& a) {
            const std::string fen = fen_text(board);
            expect_other_rows_equal(b, a, {TERM_SPACE}, fen);
            for (Color c : {WHITE, BLACK}) {
                const int before = mg_value(row(b, c, TERM_SPACE)), after = mg_value(row(a, c, TERM_SPACE));
                EXPECT_GE(after, 2 * before) << fen;
                EXPECT_LE(after, 2 * before + 1) << fen;
                EXPECT_EQ(eg_value(row(a, c, TERM_SPACE)), 0) << fen;
            }
            EXPECT_EQ(eg_value(row(a, WHITE, TERM_TOTAL)), eg_value(row(b, WHITE, TERM_TOTAL))) << fen;
        });
    EXPECT_GT(changed, 0);
}

// The Pawns row shows the pawn score before its weight: the pawn-structure
// options change only the total (by exactly the change of the weighted
// score) and the value.
TEST(R4EvalWeights, PawnStructureOptionsShowOnlyInTheTotal) {
    const struct {
        const char* option;
        const char* value;
        ScorePair weight;
    } cases[] = {
        {"Pawn Structure (Midgame)", "0", make_score(0, 201)},
        {"Pawn Structure (Endgame)", "200", make_score(233, 402)},
        {"Pawn Structure (Midgame)", "200", make_score(466, 201)},
        {"Pawn Structure (Endgame)", "0", make_score(233, 0)},
    };
    for (const auto& c : cases) {
        const int changed =
            compare_with_defaults({{c.option, c.value}}, [&](const Board& board, const Evaluation& b, const Evaluation& a) {
                const std::string fen = fen_text(board);
                expect_other_rows_equal(b, a, {}, fen);
                const ScorePair pawns = row(b, WHITE, TERM_PAWN);
                EXPECT_EQ(row(a, WHITE, TERM_TOTAL) - row(b, WHITE, TERM_TOTAL),
                          apply_weight(pawns, c.weight) - apply_weight(pawns, InternalWeights[WEIGHT_PAWN_STRUCTURE]))
                    << fen;
                EXPECT_EQ(row_line(a.report, "Pawns"), row_line(b.report, "Pawns")) << fen;
            });
        EXPECT_GT(changed, 0) << c.option;
    }
}

TEST(R4EvalWeights, PassedPawnOptionsWeighOnlyPassedPawns) {
    EXPECT_GT(compare_with_defaults({{"Passed Pawns (Midgame)", "0"}},
                                    [](const Board& board, const Evaluation& b, const Evaluation& a) {
                                        const std::string fen = fen_text(board);
                                        expect_other_rows_equal(b, a, {TERM_PASSED}, fen);
                                        for (Color c : {WHITE, BLACK}) {
                                            EXPECT_EQ(mg_value(row(a, c, TERM_PASSED)), 0) << fen;
                                            EXPECT_EQ(eg_value(row(a, c, TERM_PASSED)),
                                                      eg_value(row(b, c, TERM_PASSED)))
                                                << fen;
                                        }
                                    }),
              0);
    EXPECT_GT(compare_with_defaults({{"Passed Pawns (Endgame)", "200"}},
                                    [](const Board& board, const Evaluation& b, const Evaluation& a) {
                                        const std::string fen = fen_text(board);
                                        expect_other_rows_equal(b, a, {TERM_PASSED}, fen);
                                        for (Color c : {WHITE, BLACK}) {
                                            const int before = eg_value(row(b, c, TERM_PASSED));
                                            const int after = eg_value(row(a, c, TERM_PASSED));
                                            EXPECT_GE(after, 2 * before) << fen;
                                            EXPECT_LE(after, 2 * before + 1) << fen;
                                        }
                                    }),
              0);
}

// Every option that weighs a row directly, at both ends of its range: 0
// empties the half it weighs and 200 doubles it up to the truncation of the
// weighting, in its own row and nowhere else; the other half stays, in the
// row and in the total.
TEST(R4EvalWeights, EachOptionAtBothEndsWeighsOnlyItsHalf) {
    const struct {
        const char* option;
        const char* value;
        EvalTerm term;
        bool middle_game;  // the half the option weighs
    } cases[] = {
        {"Mobility (Midgame)", "0", TERM_MOBILITY, true},       {"Mobility (Midgame)", "200", TERM_MOBILITY, true},
        {"Mobility (Endgame)", "0", TERM_MOBILITY, false},      {"Mobility (Endgame)", "200", TERM_MOBILITY, false},
        {"Passed Pawns (Midgame)", "0", TERM_PASSED, true},     {"Passed Pawns (Midgame)", "200", TERM_PASSED, true},
        {"Passed Pawns (Endgame)", "0", TERM_PASSED, false},    {"Passed Pawns (Endgame)", "200", TERM_PASSED, false},
        {"Space", "0", TERM_SPACE, true},                       {"Space", "200", TERM_SPACE, true},
    };
    for (const auto& c : cases) {
        const bool doubled = std::string(c.value) == "200";
        auto weighed = [&c](ScorePair s) { return c.middle_game ? mg_value(s) : eg_value(s); };
        auto other = [&c](ScorePair s) { return c.middle_game ? eg_value(s) : mg_value(s); };
        const int changed =
            compare_with_defaults({{c.option, c.value}}, [&](const Board& board, const Evaluation& b, const Evaluation& a) {
                const std::string where = fen_text(board) + " " + c.option + " " + c.value;
                expect_other_rows_equal(b, a, {c.term}, where);
                for (Color colour : {WHITE, BLACK}) {
                    const int before = weighed(row(b, colour, c.term)), after = weighed(row(a, colour, c.term));
                    if (doubled) {
                        EXPECT_GE(std::abs(after), 2 * std::abs(before)) << where;
                        EXPECT_LE(std::abs(after), 2 * std::abs(before) + 1) << where;
                        if (before) {
                            EXPECT_EQ(after < 0, before < 0) << where;
                        }
                    } else {
                        EXPECT_EQ(after, 0) << where;
                    }
                    EXPECT_EQ(other(row(a, colour, c.term)), other(row(b, colour, c.term))) << where;
                }
                EXPECT_EQ(other(row(a, WHITE, TERM_TOTAL)), other(row(b, WHITE, TERM_TOTAL))) << where;
            });
        EXPECT_GT(changed, 0) << c.option << " " << c.value;
    }
}

// "Cowardice" weighs the danger of the root colour's king (the side to move
// for "eval"), "Aggressiveness" that of the other king, in the King safety
// row and in the uncertainty margin.
TEST(R4EvalWeights, KingDangerOptionsWeighOneKingEach) {
    const struct {
        const char* option;
        bool root_king;  // the option weighs the root colour's king
    } cases[] = {{"Cowardice", true}, {"Aggressiveness", false}};
    for (const auto& c : cases) {
        int danger_removed = 0;
        compare_with_defaults({{c.option, "0"}}, [&](const Board& board, const Evaluation& b, const Evaluation& a) {
            const std::string fen = fen_text(board);
            const Color weighted = c.root_king ? board.side_to_move : ~board.side_to_move;
            expect_other_rows_equal(b, a, {TERM_KING}, fen);
            EXPECT_EQ(row(a, ~weighted, TERM_KING), row(b, ~weighted, TERM_KING)) << fen;
            // No danger is left: the row is the shelter alone.
            const int removed = mg_value(row(a, weighted, TERM_KING)) - mg_value(row(b, weighted, TERM_KING));
            EXPECT_GE(removed, 0) << fen;
            EXPECT_EQ(eg_value(row(a, weighted, TERM_KING)), eg_value(row(b, weighted, TERM_KING))) << fen;
            if (removed > 0) ++danger_removed;
            // The margin of the side to move follows its king.
            if (c.root_king) EXPECT_EQ(a.margin, 0) << fen;
            else EXPECT_EQ(a.margin, b.margin) << fen;
        });
        EXPECT_GT(danger_removed, 0) << c.option;
    }

    // 200 % doubles a king's danger up to the truncation: "Aggressiveness"
    // that of the other king (black's, white to move), "Cowardice" that of
    // the root colour's own king (black's, black to move).
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        const char* option;
        int danger;  // at 100 %
    } doubling[] = {
        {"6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 w - - 0 1", "Aggressiveness", 1123},
        {"6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 b - - 0 1", "Cowardice", 610},
    };
    for (const auto& c : doubling) {
        Board board = board_with_owner(c.fen, owner.get());
        auto danger_of_black_king = [&](const char* percent) {
            WeightOptions options;
            options.set(c.option, "0");
            const int shelter = mg_value(traced_report(board).terms[BLACK][TERM_KING]);
            options.set(c.option, percent);
            return shelter - mg_value(traced_report(board).terms[BLACK][TERM_KING]);
        };
        const int normal = danger_of_black_king("100"), doubled = danger_of_black_king("200");
        EXPECT_EQ(normal, c.danger) << c.option;
        EXPECT_GE(doubled, 2 * normal) << c.option;
        EXPECT_LE(doubled, 2 * normal + 1) << c.option;
    }
}

// ---------------------------------------------------------------------------
// Through the program
// ---------------------------------------------------------------------------

namespace {

std::string last_line_starting(const std::vector<std::string>& lines, const std::string& start) {
    std::string found;
    for (const std::string& line : lines)
        if (line.compare(0, start.size(), start) == 0) found = line;
    return found;
}

}  // namespace

TEST(R4EvalSession, StartPositionFromEitherSide) {
    const EngineResult white = run_engine("eval\nquit\n");
    EXPECT_EQ(last_line_starting(white.out_lines(), "Total evaluation: "), "Total evaluation: 0.12") << white.out;
    EXPECT_EQ(last_line_starting(white.out_lines(), "Scaling: "), "Scaling: 100.00% MG,   0.00% * 100.00% EG.");
    EXPECT_NE(white.out.find(HEADER), std::string::npos) << white.out;

    const EngineResult black =
        run_engine("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1\neval\nquit\n");
    EXPECT_EQ(last_line_starting(black.out_lines(), "Total evaluation: "), "Total evaluation: -0.12") << black.out;
    EXPECT_EQ(last_line_starting(black.out_lines(), "Material, PST, Tempo"),
              "Material, PST, Tempo |   ---   --- |   ---   --- |  -0.12  -0.06 ");
}

// "setoption" of a weight option takes effect at the next "eval"; other
// rows stay as they were.
TEST(R4EvalSession, WeightOptionChangesTheReport) {
    const std::string position = "position fen r1b2rk1/pp3ppp/2n1p3/q7/3P4/P1PB1N2/5PPP/R2QK2R w KQ - 0 1\n";
    const EngineResult result = run_engine(position + "eval\nsetoption name Mobility (Midgame) value 0\neval\nquit\n");
    std::vector<std::string> mobility, knights;
    for (const std::string& line : result.out_lines()) {
        if (line.compare(0, 20, "            Mobility") == 0) mobility.push_back(line);
        if (line.compare(0, 20, "             Knights") == 0) knights.push_back(line);
    }
    ASSERT_EQ(mobility.size(), 2u) << result.out;
    ASSERT_EQ(knights.size(), 2u) << result.out;
    EXPECT_NE(mobility[0], mobility[1]);
    EXPECT_EQ(mobility[1].substr(20, 8), " |  0.00") << mobility[1];
    EXPECT_EQ(mobility[1].substr(28, 6), mobility[0].substr(28, 6));  // the end-game half stays
    EXPECT_EQ(knights[0], knights[1]);
}

// An endgame value function: every row zero and no closing lines.
TEST(R4EvalSession, ValueFunctionPrintsZeroRows) {
    const EngineResult result = run_engine("position fen 8/8/8/4k3/8/8/8/R3K3 w - - 0 1\neval\nquit\n");
    EXPECT_EQ(result.out.find("Uncertainty"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("Total evaluation"), std::string::npos) << result.out;
    EXPECT_EQ(last_line_starting(result.out_lines(), "               Total"),
              "               Total |   ---   --- |   ---   --- |  +0.00  +0.00 ");
    EXPECT_EQ(last_line_starting(result.out_lines(), "         King safety"),
              "         King safety |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 ");
}

// "eval" weighs the kings for its own side to move also while the main
// search thread reads as thinking (during a search, and after start-up
// until the thread first goes idle), and leaves the root colour of that
// search alone. Black to move: black's king takes its danger from the own
// table (610, Cowardice), not from the other one (691, Aggressiveness).
TEST(R4EvalReport, WeighsTheSideToMoveWhileTheMainThreadThinks) {
    const char* const fen = "6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 b - - 0 1";
    auto owner = make_cache_owner();
    const std::string expected = eval_report(board_with_owner(fen, owner.get())) + "\n";
    ASSERT_NE(expected.find("Black: +3.08"), std::string::npos) << expected;

    auto main_thread = std::make_unique<MainSearchThread>();  // never started
    ASSERT_TRUE(main_thread->thinking.load());
    ASSERT_TRUE(ThreadPool.threads.empty());
    ThreadPool.threads = {main_thread.get()};
    root_color = WHITE;
    std::string reply;
    {
        CapturedOutput out;
        execute_command(std::string("position fen ") + fen);
        execute_command("eval");
        reply = out.text();
    }
    ThreadPool.threads.clear();
    execute_command("position startpos");  // the loop's board owned by no thread again

    EXPECT_EQ(reply, expected);
    EXPECT_EQ(root_color.load(), WHITE);
}
