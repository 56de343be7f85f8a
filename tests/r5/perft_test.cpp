// Move paths of release 5: the benchmark's counter in half plies against the
// published counts, and "perft" and "divide" through the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/fen_check.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/benchmark.h"
#include "protocol/coordinate_text.h"
#include "tests/engine_tables.h"
#include "tests/perft_rows.h"
#include "tests/transcript_support.h"

namespace {

// Every session below hands this to transcript_replies together with the commands to send.
const char* const ID_LINE = "Quarnel 5 by the Quarnel developers";

// count_move_paths takes its depth in half plies, so whole plies are doubled here: 3 plies are
// passed as 6.
uint64_t perft_in_plies(Board& board, int plies) { return count_move_paths(board, 2 * plies); }

// The "move: count" lines of "divide" on standard error, in their order.
std::vector<std::pair<std::string, uint64_t>> divide_lines(const std::string& err) {
    // Anchored at both ends, so totals and "Position:" lines in the same output are skipped. The
    // optional last letter is a promotion piece; group 1 is the move, group 2 its count.
    static const std::regex line(R"(^([a-h][1-8][a-h][1-8][nbrq]?): ([0-9]+)$)");
    std::vector<std::pair<std::string, uint64_t>> counts;
    for (const std::string& text : lines_of(err)) {
        std::smatch m;
        if (std::regex_match(text, m, line)) counts.emplace_back(m[1], std::stoull(m[2]));
    }
    return counts;
}

class R5Perft : public ::testing::Test {
protected:
    // The tests also generate and make moves in their own process, so the tables must be ready
    // here and not just in the program they start.
    void SetUp() override { ensure_engine_tables(); }
};

TEST_F(R5Perft, PublishedCounts) { check_published_counts(perft_in_plies); }

// One ply or less (zero and below too) counts the legal moves; a position
// without legal moves has no paths below it.
TEST_F(R5Perft, ShallowAndEmptyCounts) {
    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    for (Depth d : {-6, -1, 0, 1, 2}) EXPECT_EQ(count_move_paths(board, d), 20u) << d;
    // 4 half plies are two plies: 20 first moves with 20 replies each.
    EXPECT_EQ(count_move_paths(board, 4), 400u);
    // Black is mated in the corner: the rook checks along the eighth rank and covers g8, and
    // Black's own pawns fill g7 and h7. Depth 2 asks for the legal moves alone, depth 6 for paths
    // three plies long.
    set_from_fen(board, "R6k/6pp/8/8/8/8/8/6K1 b - - 0 1", false, nullptr);
    EXPECT_EQ(count_move_paths(board, 2), 0u);
    EXPECT_EQ(count_move_paths(board, 6), 0u);
}

TEST_F(R5Perft, MostMovesPosition) {
    Board board;
    set_from_fen(board, "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", false, nullptr);
    // The count falls at the second ply because 99 replies are spread over 218 moves: at least 119
    // of those moves leave Black no legal reply and add nothing.
    const uint64_t expected[] = {218, 99, 19073};
    for (int plies = 1; plies <= 3; ++plies) EXPECT_EQ(perft_in_plies(board, plies), expected[plies - 1]) << plies;
}

TEST_F(R5Perft, DivideOfTheStartPosition) {
    EngineResult r;
    transcript_replies(QUARNEL_PROGRAM, ID_LINE, "divide 3\nquit\n", &r);
    const auto counts = divide_lines(r.err);
    ASSERT_EQ(counts.size(), 20u) << r.err;
    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    // Taken once before any move is made; it stays valid through the loop because each move is
    // unmade before the next.
    const LegalMoveArray legal(board);
    uint64_t sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Generation order, each count the paths below the move.
        EXPECT_EQ(counts[i].first, move_text(legal.moves[i].move, false));
        StateRecord st;
        make_move_checked(board, legal.moves[i].move, st);
        // "divide 3" spends one ply on the listed move, which leaves two plies, or 4 half plies,
        // below it.
        EXPECT_EQ(counts[i].second, count_move_paths(board, 4)) << counts[i].first;
        unmake_move(board, legal.moves[i].move);
        sum += counts[i].second;
    }
    EXPECT_EQ(sum, 8902u);
    EXPECT_EQ(counts[0], (std::pair<std::string, uint64_t>("a2a3", 380)));
    EXPECT_NE(r.err.find("\nPosition: 1/1\n"), std::string::npos);
    EXPECT_EQ(benchmark_node_totals(r.err), std::vector<long long>{8902});
    // Standard output carries nothing but the identification line.
    EXPECT_EQ(r.out_lines().size(), 1u) << r.out;
}

// "divide" and "perft" of the published rows that count quickly: the
// divided counts add up to the published count, one line per legal move.
TEST_F(R5Perft, DivideAndPerftOfPublishedRows) {
    int rows = 0, chess960_rows = 0;
    for (const PerftRow& row : read_perft_rows()) {
        // The program counts each row twice, once per command, so large rows would make the
        // sessions slow.
        if (row.leaves > 300000) continue;
        // The option goes out for both values and before the position, so the FEN is read with the
        // castling rules of its row.
        const std::string session = std::string("setoption name UCI_Chess960 value ") +
                                    (row.chess960 ? "true" : "false") + "\nposition fen " + row.fen + "\ndivide " +
                                    std::to_string(row.depth) + "\nperft " + std::to_string(row.depth) + "\nquit\n";
        EngineResult r;
        transcript_replies(QUARNEL_PROGRAM, ID_LINE, session, &r);
        const auto counts = divide_lines(r.err);
        Board board;
        ASSERT_TRUE(set_from_outside_fen(board, row.fen, row.chess960, nullptr)) << row.fen;
        ASSERT_EQ(counts.size(), LegalMoveArray(board).size()) << row.fen;
        uint64_t sum = 0;
        for (const auto& [move, count] : counts) sum += count;
        EXPECT_EQ(sum, row.leaves) << row.fen;
        EXPECT_NE(r.err.find("\nPerft " + std::to_string(row.depth) + " leaf nodes: " + std::to_string(row.leaves) +
                             "\n"),
                  std::string::npos)
            << row.fen;
        // Two totals in command order, "divide" then "perft", and both must equal the published
        // count.
        EXPECT_EQ(benchmark_node_totals(r.err), (std::vector<long long>{(long long)row.leaves, (long long)row.leaves}));
        ++rows;
        chess960_rows += row.chess960;
    }
    // Without these lower bounds the test would pass with nothing checked if the row list came
    // back empty or the limit above skipped every row.
    EXPECT_GT(rows, 20);
    EXPECT_GT(chess960_rows, 3);
}

TEST_F(R5Perft, ShallowDivideAndPerft) {
    EngineResult r;
    transcript_replies(QUARNEL_PROGRAM, ID_LINE, "divide 1\ndivide 0\nperft 0\nperft 1\nperft -2\nquit\n", &r);
    const auto counts = divide_lines(r.err);
    // Two "divide" commands with 20 lines each; "perft" adds no move lines.
    ASSERT_EQ(counts.size(), 40u);
    for (const auto& [move, count] : counts) EXPECT_EQ(count, 1u) << move;
    EXPECT_EQ(benchmark_node_totals(r.err), (std::vector<long long>{20, 20, 20, 20, 20}));
    // The depth is echoed as typed, even -2, although the count is that of one ply. The newlines
    // on both sides make the whole line match.
    for (const char* line : {"\nPerft 0 leaf nodes: 20\n", "\nPerft 1 leaf nodes: 20\n", "\nPerft -2 leaf nodes: 20\n"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line;
}

}  // namespace
