// Release 4's node search on its own: the threat tests, the forcing test
// of quiet checks, mate scores through the table, the futility margin and
// the split depth, then small searches on fixed positions (mates, the ply
// limit, halting, determinism).
#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/scales.h"
#include "protocol/coordinate_text.h"
#include "search/r4/hash_table.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "tests/r4/engine_tables.h"
#include "tests/r4/search_support.h"
#include "tests/threat_cases.h"

namespace {

Square square_of(const std::string& name) { return Square((name[1] - '1') * 8 + (name[0] - 'a')); }

// A plain move from its coordinate text, whether or not it is legal where
// it is used (the threat tests take moves of the side not to move).
Move plain_move(const std::string& text) { return make_move_word(square_of(text.substr(0, 2)), square_of(text.substr(2, 2))); }

class R4SearchTest : public R4SearchFixture {
protected:
    // A search of the board to `plies` as the deepening runs it: the root
    // entries in generation order, one full-window root search per depth.
    Value search_to(int plies) {
        root_entries.clear();
        LegalMoveArray legal(board);
        for (const ScoredMove& m : legal) root_entries.emplace_back(Move(m.move));
        line_index = 0;
        line_count = 1;
        SearchFrame frames[SEARCH_FRAME_COUNT] = {};
        SearchFrame* root = frames + ROOT_FRAME_INDEX;
        (root - 1)->current_move = MOVE_NULL;
        Value v = 0;
        for (int depth = 1; depth <= plies; ++depth) {
            for (RootEntry& e : root_entries) e.previous_score = e.score;
            v = search_root(board, root, -INFINITE_VALUE, INFINITE_VALUE, depth * ONE_PLY, false);
            sort_root_entries(root_entries, 0, root_entries.size());
        }
        return v;
    }
};

TEST_F(R4SearchTest, MoveEnablesThreat) {
    std::vector<ThreatFollowUpCase> cases(std::begin(THREAT_FOLLOW_UP_CASES), std::end(THREAT_FOLLOW_UP_CASES));
    // The piece of the first move moving on counts, along its line too.
    cases.push_back({"a pawn pushed on along its file", "4k3/8/8/8/8/4P3/8/4K3 b - - 0 1", "e2e3", "e3e4", true});
    for (const ThreatFollowUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_position(c.fen);
        EXPECT_EQ(move_enables_threat(board, plain_move(c.first), plain_move(c.second)), c.expected);
    }
}

TEST_F(R4SearchTest, MoveMeetsThreat) {
    for (const ThreatAnswerCase& c : THREAT_ANSWER_CASES) {
        SCOPED_TRACE(c.name);
        set_position(c.fen);
        EXPECT_EQ(move_meets_threat(board, plain_move(c.move), plain_move(c.threat)), c.expected);
    }
}

TEST_F(R4SearchTest, CheckIsForcing) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
        Value futility_base, beta;
        bool expected;
    };
    const Case cases[] = {
        {"two or more flights and nothing attacked", "8/8/8/4k3/8/8/8/R6K w - - 0 1", "a1a5", 0, 500, false},
        {"two flights left", "4k3/3pp3/8/8/4N3/8/8/4K3 w - - 0 1", "e4d6", 0, 500, false},
        {"no flight left", "7k/6pp/8/8/8/8/8/R6K w - - 0 1", "a1a8", 0, 500, true},
        {"one flight left", "6k1/5p1p/8/8/8/8/8/R6K w - - 0 1", "a1a8", 0, 500, true},
        {"a queen contact check", "8/8/8/4k3/8/8/8/3Q3K w - - 0 1", "d1d4", 0, 500, true},
        {"a newly attacked knight that reaches beta", "8/8/8/4k2n/8/8/8/R6K w - - 0 1", "a1a5", 0, 846, true},
        {"a newly attacked knight below beta", "8/8/8/4k2n/8/8/8/R6K w - - 0 1", "a1a5", 0, 847, false},
        {"a piece attacked before the move is not new", "n7/8/8/4k3/8/8/8/R6K w - - 0 1", "a1a5", 0, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_position(c.fen);
        EXPECT_EQ(check_is_forcing(board, plain_move(c.move), c.futility_base, c.beta), c.expected);
    }
}

TEST(R4SearchValues, MateScoresTravelThroughTheTableRelativeToTheNode) {
    struct Case {
        Value v;
        int ply;
        Value stored;
    };
    const Case cases[] = {
        {MATE_VALUE - 7, 5, MATE_VALUE - 2},        // a mate found at ply 5, stored from its node
        {-MATE_VALUE + 7, 5, -MATE_VALUE + 2},
        {MATE_BOUND, 3, MATE_BOUND + 3},           // the bound itself is a mate score
        {MATE_BOUND - 1, 3, MATE_BOUND - 1},       // just inside: a plain score
        {-(MATE_BOUND - 1), 3, -(MATE_BOUND - 1)},
        {0, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(score_to_hash(c.v, c.ply), c.stored);
        EXPECT_EQ(score_from_hash(c.stored, c.ply), c.v);
    }
    // Read nearer the root the same mate is nearer.
    EXPECT_EQ(score_from_hash(score_to_hash(MATE_VALUE - 7, 5), 3), MATE_VALUE - 5);
    EXPECT_EQ(score_from_hash(NO_VALUE, 9), NO_VALUE);
}

TEST(R4SearchValues, FutilityMarginFollowsItsTable) {
    init_search_tables();
    struct Case {
        Depth depth;
        int move_count;
        Value expected;
    };
    const Case cases[] = {
        {1, 0, 45},     {2, 0, 269},  {8, 0, 717},  {13, 0, 829},
        {0, 0, 45},     {-3, 0, 45},  // below one half ply the first row serves
        {8, 10, 637},   {8, 63, 213}, {8, 200, 213},  // move counts beyond the table use its last column
        {14, 0, 2 * INFINITE_VALUE},  {40, 5, 2 * INFINITE_VALUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " moves " << c.move_count);
        EXPECT_EQ(futility_margin(c.depth, c.move_count), c.expected);
    }
}

TEST(R4SearchValues, MinimumSplitDepth) {
    struct Case {
        int option_plies, threads;
        Depth expected;
    };
    const Case cases[] = {
        {0, 1, 8}, {0, 7, 8}, {0, 8, 14}, {0, 64, 14},  // the default rule
        {3, 1, 8}, {4, 8, 8}, {5, 2, 10}, {12, 64, 24},  // at least four plies' worth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option_plies << " plies, " << c.threads << " threads");
        EXPECT_EQ(min_split_depth_for(c.option_plies, c.threads), c.expected);
    }
}

TEST_F(R4SearchTest, MatesAreFoundAtTheirDistance) {
    struct Case {
        const char* fen;
        int plies;
        Value expected;
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 2, MATE_VALUE - 2},      // mate in one
        {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 2, MATE_VALUE - 2},
        {"6k1/5ppp/8/8/8/8/r4PPP/6K1 b - - 0 1", 2, MATE_VALUE - 2},      // black mates in one
        {"k7/8/2K5/8/8/8/8/7R w - - 0 1", 4, MATE_VALUE - 4},              // mate in two: Kb6 Kb8 Rh8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        set_position(c.fen);
        EXPECT_EQ(search_to(c.plies), c.expected);
        ASSERT_FALSE(root_entries.empty());
        EXPECT_EQ(root_entries[0].score, c.expected);
        ASSERT_GE(root_entries[0].line.size(), 2u);
        EXPECT_EQ(root_entries[0].line.back(), MOVE_NONE);
    }
}

TEST_F(R4SearchTest, NodesBeyondTheDeepestPlyAreDrawsEvenInCheck) {
    // A frame array as the driver lays it out, with the parent of the node
    // at the deepest ply a node may still search.
    set_position("4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");  // white in check
    DrawValueTable[WHITE] = 17;
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* node = frames + ROOT_FRAME_INDEX + MAX_PLY;  // ply MAX_PLY + 1
    (node - 1)->ply = MAX_PLY;
    EXPECT_EQ(search_non_pv(board, node, -1, 0, 6, false), 17);
    EXPECT_EQ(search_pv(board, node, -100, 100, 6, false), 17);
    EXPECT_EQ(quiesce_pv_in_check(board, node, -100, 100, 0), 17);
    EXPECT_EQ(quiesce_non_pv_in_check(board, node, -1, 0, 0), 17);
    // The node at the deepest searched ply resets its child and grandchild,
    // which the array still holds.
    SearchFrame* deepest = frames + ROOT_FRAME_INDEX + MAX_PLY - 1;
    (deepest - 1)->ply = MAX_PLY - 1;
    EXPECT_LT(deepest + 2, frames + SEARCH_FRAME_COUNT);
    search_non_pv(board, deepest, -1, 0, 2, false);
}

TEST_F(R4SearchTest, HaltedNodesReturnTheDrawScoreAtOnce) {
    set_position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    DrawValueTable[WHITE] = -5;
    set_flag(stop_flags.halt, true);
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    const uint64_t before = node_count(board);
    EXPECT_EQ(search_non_pv(board, frames + ROOT_FRAME_INDEX, -1, 0, 20, false), -5);
    EXPECT_EQ(search_pv(board, frames + ROOT_FRAME_INDEX, -50, 50, 20, false), -5);
    EXPECT_EQ(node_count(board), before);
}

TEST_F(R4SearchTest, OneThreadSearchesRepeatExactly) {
    // The same search from a cleared table and cleared statistics visits the
    // same nodes and finds the same line.
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    std::vector<uint64_t> counts;
    std::vector<std::vector<Move>> lines;
    for (int run = 0; run < 2; ++run) {
        hash_clear(transposition_table);
        clear_statistics_tables();
        set_position(fen);
        search_to(7);
        counts.push_back(node_count(board));
        lines.push_back(root_entries[0].line);
    }
    EXPECT_GT(counts[0], 1000u);
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(lines[0], lines[1]);
}

}  // namespace
