// The "eval" report: its layout byte for byte, reuse of the caches, the
// value-function case and the side-to-move handling of the last line.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "eval/endgame.h"
#include "eval/eval_report.h"
#include "eval/evaluate.h"
#include "eval_test_support.h"
#include "protocol/benchmark.h"

namespace {

std::vector<std::string> report_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const char* const HEADER =
    "      Eval term |    White    |    Black    |    Total    \n"
    "                |   MG    EG  |   MG    EG  |   MG    EG  \n"
    "----------------+-------------+-------------+-------------\n";

}  // namespace

// Kings behind one pawn each: every term can be worked out by hand. Each king
// keeps shelter 257 - 88 (d-file empty) - 4 (own pawn e2) - 102 (f-file
// empty) = 63 and is one step from its pawn (-16 end game); each pawn is
// isolated and opposed, so the pawn scores cancel.
TEST(EvalReport, LayoutByteForByte) {
    auto owner = make_cache_owner();
    Board board = board_with_owner("4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", owner.get());
    const std::string expected = std::string(HEADER) +
        "       Material |   ---   --- |   ---   --- |  0.00  0.00 \n"
        "      Imbalance |   ---   --- |   ---   --- |  0.00  0.00 \n"
        "          Pawns |   ---   --- |   ---   --- |  0.00  0.00 \n"
        "        Knights |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "        Bishops |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "          Rooks |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "         Queens |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "       Mobility |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "    King safety |  0.24 -0.06 |  0.24 -0.06 |  0.00  0.00 \n"
        "        Threats |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "   Passed pawns |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "          Space |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "----------------+-------------+-------------+-------------\n"
        "          Total |   ---   --- |   ---   --- |  0.00  0.00 \n"
        "\nTotal Evaluation: 0.07 (white side)\n";
    EXPECT_EQ(trace_evaluation(board), expected);
    EXPECT_EQ(Trace.terms[WHITE][TERM_KING], make_score(63, -16));
    EXPECT_EQ(Trace.terms[BLACK][TERM_KING], make_score(63, -16));
    EXPECT_EQ(Trace.terms[WHITE][TERM_PAWN], ScorePair());
}

// The start position: the total column is zero, the colour columns are not,
// and the last line turns the tempo of the side to move to white's side.
TEST(EvalReport, StartPositionTotalsAndTempoSign) {
    auto owner = make_cache_owner();
    struct Case {
        const char* fen;
        const char* last_line;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "Total Evaluation: 0.07 (white side)"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", "Total Evaluation: -0.07 (white side)"},
    };
    for (const Case& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const auto lines = report_lines(trace_evaluation(board));
        ASSERT_EQ(lines.size(), 19u) << c.fen;
        for (int i = 3; i <= 14; ++i) {
            EXPECT_EQ(lines[i].substr(lines[i].size() - 12), " 0.00  0.00 ") << lines[i];
        }
        EXPECT_EQ(lines[16].substr(lines[16].size() - 12), " 0.00  0.00 ");
        EXPECT_EQ(lines[18], c.last_line);
        // Knights behind pawns, mobility and king safety show in the colour columns.
        EXPECT_NE(Trace.terms[WHITE][TERM_KNIGHT], ScorePair());
        EXPECT_NE(Trace.terms[WHITE][TERM_MOBILITY], ScorePair());
        EXPECT_EQ(Trace.terms[WHITE][TERM_KNIGHT], Trace.terms[BLACK][TERM_KNIGHT]);
    }
}

// Reports come out byte-identical when a position is evaluated again after
// others have passed through the same caches.
TEST(EvalReport, IdenticalAfterOtherPositions) {
    auto owner = make_cache_owner();
    std::vector<std::string> first;
    for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i) {
        Board board = board_with_owner(BENCHMARK_POSITIONS[i], owner.get());
        first.push_back(trace_evaluation(board));
    }
    for (int i = BENCHMARK_POSITION_COUNT - 1; i >= 0; --i) {
        Board board = board_with_owner(BENCHMARK_POSITIONS[i], owner.get());
        EXPECT_EQ(trace_evaluation(board), first[i]) << BENCHMARK_POSITIONS[i];
    }
    // A fresh owner gives the same texts too.
    auto fresh = make_cache_owner();
    for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i) {
        Board board = board_with_owner(BENCHMARK_POSITIONS[i], fresh.get());
        EXPECT_EQ(trace_evaluation(board), first[i]) << BENCHMARK_POSITIONS[i];
    }
}

// An endgame value function answers alone: no row is stored and the last
// line is that function's value from white's side.
TEST(EvalReport, ValueFunctionLeavesEveryRowZero) {
    auto owner = make_cache_owner();
    const char* fens[] = {"8/8/8/3k4/8/8/8/4KQ2 w - - 0 1", "8/8/8/3k4/8/8/8/4KQ2 b - - 0 1",
                          "4k3/8/8/8/2q5/8/8/4K3 w - - 0 1"};
    for (const char* fen : fens) {
        Board board = board_with_owner(fen, owner.get());
        const std::string text = trace_evaluation(board);
        const auto lines = report_lines(text);
        ASSERT_EQ(lines.size(), 19u);
        for (int i = 3; i <= 16; ++i) {
            if (i == 15) continue;
            EXPECT_EQ(lines[i].substr(lines[i].size() - 12), " 0.00  0.00 ") << lines[i];
        }
        const Color strong = board.piece_count[WHITE][QUEEN] ? WHITE : BLACK;
        Value v = EndgameLoneKing(strong).evaluate(board);
        if (board.side_to_move == BLACK) v = -v;
        char expected[64];
        std::snprintf(expected, sizeof expected, "Total Evaluation: %.2f (white side)", v / 258.0);
        EXPECT_EQ(lines[18], expected) << fen;
    }
}

// Numbers wider than the field of five take the room they need.
TEST(EvalReport, WideNumbersOverflowTheirField) {
    auto owner = make_cache_owner();
    Board board = board_with_owner("qqq1k3/8/8/8/8/8/8/1N2K3 w - - 0 1", owner.get());
    const auto lines = report_lines(trace_evaluation(board));
    const ScorePair psq = board.state->psq_score;
    char expected[128];
    std::snprintf(expected, sizeof expected, "       Material |   ---   --- |   ---   --- | %.2f %.2f ",
                  mg_value(psq) / 258.0, eg_value(psq) / 258.0);
    ASSERT_LT(mg_value(psq), -2580);
    EXPECT_EQ(lines[3], expected);
}
