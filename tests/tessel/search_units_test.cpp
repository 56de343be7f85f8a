// quarnel-tessel's search on its own: the reduction and move-count tables,
// the threat tests, the quiescence search's stores and futility, the node
// search's table cut-offs and limits, and the table's replacement rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/scales.h"
#include "eval/r4/evaluate.h"
#include "releases/tessel/search/table_store.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "search/sync.h"
#include "tests/output_capture.h"
#include "tests/r4/engine_tables.h"
#include "tests/r4/hash_support.h"
#include "tests/r4/search_support.h"
#include "tests/threat_cases.h"

namespace {

Square square_of(const std::string& name) { return Square((name[1] - '1') * 8 + (name[0] - 'a')); }

// A plain move from its coordinate text, whether or not it is legal where
// it is used (the threat tests take moves of the side not to move).
Move plain_move(const std::string& text) {
    return make_move_word(square_of(text.substr(0, 2)), square_of(text.substr(2, 2)));
}

// ---------------------------------------------------------------------------
// Tables built at start-up.
// ---------------------------------------------------------------------------

TEST(TesselSearchTables, MoveCountLimitsRows) {
    ensure_engine_tables();
    const int not_improving[MOVE_COUNT_DEPTHS] = {2,  2,  3,  4,  5,  6,  7,  9,  11, 13, 16, 19, 21, 24, 28,  31,
                                                  35, 38, 42, 46, 51, 55, 60, 65, 70, 75, 80, 86, 91, 97, 103, 109};
    const int improving[MOVE_COUNT_DEPTHS] = {3,  4,  5,  6,  8,  10, 12, 15, 18,  21,  25,  29,  33,  37,  42,  47,
                                              52, 57, 62, 68, 74, 81, 87, 94, 101, 108, 115, 123, 131, 139, 147, 156};
    for (int d = 0; d < MOVE_COUNT_DEPTHS; ++d) {
        EXPECT_EQ(MoveCountLimits[0][d], not_improving[d]) << d;
        EXPECT_EQ(MoveCountLimits[1][d], improving[d]) << d;
    }
}

TEST(TesselSearchTables, LateMoveReductionsFollowTheLogarithms) {
    ensure_engine_tables();
    // Worked out in extended precision, apart from the table code.
    for (int d = 0; d < REDUCTION_DEPTHS; ++d) {
        for (int m = 0; m < REDUCTION_MOVES; ++m) {
            SCOPED_TRACE(std::to_string(d) + " " + std::to_string(m));
            if (d == 0 || m == 0) {
                for (int pv = 0; pv < 2; ++pv)
                    for (int imp = 0; imp < 2; ++imp) EXPECT_EQ(LateMoveReductions[pv][imp][d][m], 0);
                continue;
            }
            const long double l = std::log((long double)d) * std::log((long double)m);
            const long double p = l / 3.0L, n = l / 2.25L + 0.33L;
            const int pv = p >= 1.0L ? int(2 * p) : 0;
            const int r = n >= 1.0L ? int(2 * n) : 0;
            EXPECT_EQ(LateMoveReductions[1][0][d][m], pv);
            EXPECT_EQ(LateMoveReductions[1][1][d][m], pv);
            EXPECT_EQ(LateMoveReductions[0][1][d][m], r);
            EXPECT_EQ(LateMoveReductions[0][0][d][m], r >= 5 ? r + 2 : r >= 3 ? r + 1 : r);
        }
    }
    // A few entries by hand: half plies grow by one at 3 and 4, by two from 5.
    EXPECT_EQ(LateMoveReductions[0][1][4][4], 2);
    EXPECT_EQ(LateMoveReductions[0][0][4][4], 2);
    EXPECT_EQ(LateMoveReductions[0][1][8][8], 4);
    EXPECT_EQ(LateMoveReductions[0][0][8][8], 5);
    EXPECT_EQ(LateMoveReductions[0][1][63][63], 15);
    EXPECT_EQ(LateMoveReductions[0][0][63][63], 17);
    EXPECT_EQ(LateMoveReductions[1][0][63][63], 11);
    // The look-up clamps depth (in plies) and move number to the table.
    EXPECT_EQ(reduction_of(false, false, 400, 500), LateMoveReductions[0][0][63][63]);
    EXPECT_EQ(reduction_of(true, true, 17, 9), LateMoveReductions[1][1][8][9]);
}

// ---------------------------------------------------------------------------
// Threat tests and small searches on a board of the test's own.
// ---------------------------------------------------------------------------

class TesselSearchTest : public R4SearchFixture {
protected:
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* root = frames + ROOT_FRAME_INDEX;

    void SetUp() override {
        R4SearchFixture::SetUp();
        (root - 1)->current_move = MOVE_NULL;
        // No progress lines from the root searches below.
        search_start_time = now_ms();
    }

    HashKey key() const { return board.state->position_key; }

    // An entry holding only a static evaluation, as the search writes one.
    void store_static_eval(Value static_eval) {
        hash_store(transposition_table, key(), NO_VALUE, HASH_NO_BOUND, HASH_DEPTH_NONE, MOVE_NONE, static_eval);
    }

    // Nodes counted by the board since the position was set.
    uint64_t nodes() const { return node_count(board); }
};

TEST_F(TesselSearchTest, MoveEnablesThreat) {
    std::vector<ThreatFollowUpCase> cases(std::begin(THREAT_FOLLOW_UP_CASES), std::end(THREAT_FOLLOW_UP_CASES));
    // The piece of the first move moving on counts unless it goes on along the
    // line of its first move; a slider doing so still guards where it goes.
    cases.push_back({"a pawn pushed on along its file", "4k3/8/8/8/8/4P3/8/4K3 b - - 0 1", "e2e3", "e3e4", false});
    cases.push_back({"a rook slides on along its file", "4k3/8/8/8/R7/8/8/4K3 b - - 1 1", "a1a4", "a4a7", true});
    cases.push_back({"a rook that turns", "4k3/8/8/8/R7/8/8/4K3 b - - 1 1", "a1a4", "a4h4", true});
    for (const ThreatFollowUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_position(c.fen);
        EXPECT_EQ(move_enables_threat(board, plain_move(c.first), plain_move(c.second)), c.expected);
    }
}

TEST_F(TesselSearchTest, MoveMeetsThreat) {
    for (const ThreatAnswerCase& c : THREAT_ANSWER_CASES) {
        SCOPED_TRACE(c.name);
        set_position(c.fen);
        EXPECT_EQ(move_meets_threat(board, plain_move(c.move), plain_move(c.threat)), c.expected);
    }
}

// ---------------------------------------------------------------------------
// Quiescence.
// ---------------------------------------------------------------------------

TEST_F(TesselSearchTest, QuiescenceWithoutEvasionIsMatedAndStoresNothing) {
    set_position("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
    root->ply = 3;
    for (Depth depth : {0, -2, -6}) {
        EXPECT_EQ(quiesce_pv_in_check(board, root + 1, -INFINITE_VALUE, INFINITE_VALUE, depth), 4 - MATE_VALUE);
        EXPECT_EQ(quiesce_non_pv_in_check(board, root + 1, -1, 0, depth), 4 - MATE_VALUE);
    }
    EXPECT_EQ(hash_lookup(transposition_table, key()), nullptr);
}

TEST_F(TesselSearchTest, QuiescenceEntriesCutOffByTheirDepth) {
    // An exact entry with a value no search would find: the node returns it
    // exactly when the entry is deep enough. Depth 0 entries serve every
    // quiescence depth, depth -2 entries only the captures-only nodes, and
    // an evaluation-only entry none.
    const char* fen = "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1";
    struct Case {
        Depth entry_depth;
        Depth node_depth;
        bool cuts;
    };
    const Case cases[] = {{0, 0, true},   {0, -2, true},  {0, -8, true},   {-2, 0, false},
                          {-2, -2, true}, {-2, -6, true}, {-4, -4, false}, {HASH_DEPTH_NONE, -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry_depth) + " at " + std::to_string(c.node_depth));
        hash_clear(transposition_table);
        set_position(fen);
        hash_store(transposition_table, key(), 777, HASH_EXACT, c.entry_depth, MOVE_NONE, 5);
        const Value v = quiesce_pv(board, root, -INFINITE_VALUE, INFINITE_VALUE, c.node_depth);
        // A node that is not cut off searches the capture.
        EXPECT_EQ(nodes() == 0, c.cuts);
        if (c.cuts) {
            EXPECT_EQ(v, 777);
        }
    }
    // In check the table depth is 0 at every quiescence depth.
    for (Depth depth : {-2, -10}) {
        hash_clear(transposition_table);
        set_position("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
        hash_store(transposition_table, key(), 555, HASH_LOWER_BOUND, -2, MOVE_NONE, NO_VALUE);
        EXPECT_NE(quiesce_non_pv_in_check(board, root, 554, 555, depth), 555) << depth;
        hash_store(transposition_table, key(), 555, HASH_LOWER_BOUND, 0, MOVE_NONE, NO_VALUE);
        EXPECT_EQ(quiesce_non_pv_in_check(board, root, 554, 555, depth), 555) << depth;
    }
}

TEST_F(TesselSearchTest, QuiescenceStandPatStoresALowerBoundOnlyWithoutAnEntry) {
    // White is a rook up: the stand pat beats beta at once.
    const char* fen = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1";
    set_position(fen);
    const Value v = quiesce_non_pv(board, root, -101, -100, 0);
    EXPECT_GT(v, -100);
    const HashEntry* stored = hash_lookup(transposition_table, key());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(entry_bound(*stored), HASH_LOWER_BOUND);
    EXPECT_EQ(entry_depth(*stored), HASH_DEPTH_NONE);
    EXPECT_EQ(entry_move(*stored), MOVE_NONE);
    EXPECT_EQ(entry_value(*stored), v);
    EXPECT_EQ(entry_static_eval(*stored), v);

    // With an evaluation-only entry the stand pat is its evaluation and the
    // entry is left as it was.
    hash_clear(transposition_table);
    store_static_eval(321);
    EXPECT_EQ(quiesce_non_pv(board, root, -101, -100, 0), 321);
    stored = hash_lookup(transposition_table, key());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(entry_bound(*stored), HASH_NO_BOUND);
    EXPECT_EQ(entry_value(*stored), NO_VALUE);

    // A lower bound above the evaluation raises the stand pat; an upper
    // bound at or below it lowers it.
    hash_clear(transposition_table);
    hash_store(transposition_table, key(), 400, HASH_LOWER_BOUND, HASH_DEPTH_NONE, MOVE_NONE, 321);
    EXPECT_EQ(quiesce_non_pv(board, root, -101, -100, 0), 400);
    hash_store(transposition_table, key(), 300, HASH_UPPER_BOUND, HASH_DEPTH_NONE, MOVE_NONE, 321);
    EXPECT_EQ(quiesce_non_pv(board, root, 200, 201, 0), 300);
}

TEST_F(TesselSearchTest, QuiescenceFutilityNeedsABaseAboveTheLostRange) {
    // White's only capture, Ne3xd5, gains a pawn (258 in the end game); the
    // evaluation comes from an entry, the futility base is 128 above it.
    // Below beta by more than the pawn, the capture is skipped while the
    // base is above -15000, and searched from -15000 down.
    const char* fen = "4k3/8/8/3p4/8/4N3/8/4K3 w - - 0 1";
    struct Case {
        Value static_eval;
        bool searched;
    };
    const Case cases[] = {{-15127, false}, {-15128, true}, {-20000, true}, {-14000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.static_eval);
        hash_clear(transposition_table);
        set_position(fen);
        store_static_eval(c.static_eval);
        const Value beta = c.static_eval + 128 + 258 + 500;
        const Value v = quiesce_non_pv(board, root, beta - 1, beta, -2);
        EXPECT_EQ(nodes() > 0, c.searched);
        // A pruned capture leaves its futility value as the best value.
        if (!c.searched) {
            EXPECT_EQ(v, c.static_eval + 128 + 258);
        }
    }
}

TEST_F(TesselSearchTest, QuiescenceFutilityOfEnPassantAndPromotions) {
    // En passant takes a pawn from an empty square: 258 counts for it (the
    // pawn on c7 keeps e5xd6 from being a passed-pawn push). Short of beta
    // by the pawn it leaves its futility value; reaching beta it is still
    // skipped, the exchange gaining nothing on an empty square, and leaves
    // the base.
    const char* en_passant = "4k3/2p5/8/3pP3/8/8/8/4K3 w - d6 0 1";
    const Value eval = -300;
    for (Value over : {259, 258}) {
        SCOPED_TRACE(over);
        hash_clear(transposition_table);
        set_position(en_passant);
        store_static_eval(eval);
        const Value base = eval + 128;
        const Value v = quiesce_non_pv(board, root, base + over - 1, base + over, -2);
        EXPECT_EQ(nodes(), 0u);
        EXPECT_EQ(v, over == 259 ? base + 258 : base);
    }
    // A promotion onto a guarded square is searched however hopeless the
    // node looks: exchange pruning spares it.
    hash_clear(transposition_table);
    set_position("7r/1P6/8/7k/8/8/8/4K3 w - - 0 1");
    store_static_eval(-5000);
    quiesce_non_pv(board, root, 4999, 5000, -2);
    EXPECT_GT(nodes(), 0u);
}

TEST_F(TesselSearchTest, PvQuiescenceStoresExactOnlyWhenAlphaRose) {
    // White wins a free queen: alpha rises, the result stays below beta.
    const char* fen = "4k3/8/8/3q4/4P3/8/8/4K2R w - - 0 1";
    set_position(fen);
    const Value v = quiesce_pv(board, root, -INFINITE_VALUE, INFINITE_VALUE, 0);
    const HashEntry* stored = hash_lookup(transposition_table, key());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(entry_bound(*stored), HASH_EXACT);
    EXPECT_EQ(entry_move(*stored), plain_move("e4d5"));
    EXPECT_EQ(entry_value(*stored), v);
    EXPECT_EQ(entry_depth(*stored), 0);

    // Alpha above anything the node finds: an upper bound, no move.
    hash_clear(transposition_table);
    set_position(fen);
    quiesce_pv(board, root, 25000, 26000, -2);
    stored = hash_lookup(transposition_table, key());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(entry_bound(*stored), HASH_UPPER_BOUND);
    EXPECT_EQ(entry_move(*stored), MOVE_NONE);
    EXPECT_EQ(entry_depth(*stored), -2);
}

// ---------------------------------------------------------------------------
// Node search.
// ---------------------------------------------------------------------------

TEST_F(TesselSearchTest, TableCutOffsOfZeroWindowAndPvNodes) {
    const char* fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    const Move quiet = plain_move("f1b5");
    struct Case {
        const char* name;
        HashBound bound;
        bool pv;
        bool cuts;
    };
    const Case cases[] = {
        {"a lower bound at beta", HASH_LOWER_BOUND, false, true},
        {"an upper bound at beta", HASH_UPPER_BOUND, false, false},
        {"an exact value", HASH_EXACT, false, true},
        {"a lower bound in a PV node", HASH_LOWER_BOUND, true, false},
        {"an exact value in a PV node", HASH_EXACT, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hash_clear(transposition_table);
        set_position(fen);
        transposition_table.generation = 7;
        hash_store(transposition_table, key(), 2000, c.bound, 12, quiet, 0);
        transposition_table.generation = 8;
        root->killers[0] = root->killers[1] = MOVE_NONE;
        const Value v =
            c.pv ? search_pv(board, root, 1999, 2001, 12, false) : search_non_pv(board, root, 1999, 2000, 12, false);
        EXPECT_EQ(v == 2000 && nodes() == 0, c.cuts) << v;
        if (!c.cuts) continue;
        // The entry becomes one of this search's; a quiet move at or above
        // beta becomes the first killer.
        const HashEntry* entry = hash_lookup(transposition_table, key());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->generation8, 8);
        EXPECT_EQ(root->current_move, quiet);
        EXPECT_EQ(root->killers[0], c.pv ? MOVE_NONE : quiet);
    }
}

TEST_F(TesselSearchTest, NodesBeyondThePlyLimitAreDrawsWithoutAProbe) {
    // A frame array as the driver lays it out, with the parent of the node
    // at the deepest ply a node may still search; an entry that would cut
    // the node off is not looked at.
    set_position("4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");  // white in check
    hash_store(transposition_table, key(), 900, HASH_EXACT, 40, MOVE_NONE, NO_VALUE);
    DrawValueTable[WHITE] = 17;
    SearchFrame* node = frames + ROOT_FRAME_INDEX + MAX_PLY;  // ply MAX_PLY + 1
    (node - 1)->ply = MAX_PLY;
    EXPECT_EQ(search_non_pv(board, node, 899, 900, 6, false), 17);
    EXPECT_EQ(search_pv(board, node, -1000, 1000, 6, false), 17);
    EXPECT_EQ(quiesce_pv_in_check(board, node, -1000, 1000, 0), 17);
    EXPECT_EQ(quiesce_non_pv_in_check(board, node, 899, 900, 0), 17);
    // That node has reset the frames of its child and grandchild, which the
    // array still holds.
    EXPECT_EQ(node + 2, frames + SEARCH_FRAME_COUNT - 1);
}

TEST_F(TesselSearchTest, InCheckTheNodeStoresNoStaticEvaluation) {
    set_position("4k3/8/8/8/8/8/3q4/4K2R w K - 0 1");
    search_non_pv(board, root, -1, 0, 6, false);
    EXPECT_EQ(root->static_eval, NO_VALUE);
    const HashEntry* entry = hash_lookup(transposition_table, key());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry_static_eval(*entry), NO_VALUE);
    EXPECT_EQ(entry_depth(*entry), 6);
}

TEST_F(TesselSearchTest, MatesAreFoundAtTheirDistanceAndSearchesRepeat) {
    struct Case {
        const char* fen;
        int plies;
        Value expected;
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 2, MATE_VALUE - 2},  // mate in one
        {"6k1/5ppp/8/8/8/8/r4PPP/6K1 b - - 0 1", 2, MATE_VALUE - 2},   // black mates in one
        {"k7/8/2K5/8/8/8/8/7R w - - 0 1", 4, MATE_VALUE - 4},          // mate in two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        std::vector<uint64_t> counts;
        for (int run = 0; run < 2; ++run) {
            hash_clear(transposition_table);
            clear_statistics_tables();
            set_position(c.fen);
            root_entries.clear();
            LegalMoveArray legal(board);
            for (const ScoredMove& m : legal) root_entries.emplace_back(Move(m.move));
            line_index = 0;
            line_count = 1;
            Value v = 0;
            for (int depth = 1; depth <= c.plies; ++depth) {
                for (RootEntry& e : root_entries) e.previous_score = e.score;
                v = search_root(board, root, -INFINITE_VALUE, INFINITE_VALUE, depth * ONE_PLY, false);
                sort_root_entries(root_entries, 0, root_entries.size());
            }
            EXPECT_EQ(v, c.expected);
            EXPECT_EQ(root_entries[0].score, c.expected);
            EXPECT_EQ(root_entries[0].line.back(), MOVE_NONE);
            counts.push_back(nodes());
        }
        EXPECT_EQ(counts[0], counts[1]);
    }
}

TEST_F(TesselSearchTest, RootProgressLinesAfterThreeSecondsOnTheMainThreadOnly) {
    // "info depth D currmove M currmovenumber N": D in plies, N counted
    // from the line being searched on (line_index + the move count).
    const char* fen = "4k3/8/8/8/8/8/3PPP2/4K3 w - - 0 1";
    struct Case {
        const char* name;
        int64_t started_ms_ago;
        int line;
        bool main_thread;
        bool reported;
    };
    const Case cases[] = {
        {"after three seconds", 4000, 0, true, true},
        {"the second line", 4000, 1, true, true},
        {"within three seconds", 2000, 0, true, false},
        {"a helper thread", 4000, 0, false, false},
    };
    SearchThread helper(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hash_clear(transposition_table);
        set_from_fen(board, fen, false, c.main_thread ? owner() : &helper);
        root_entries.clear();
        LegalMoveArray legal(board);
        for (const ScoredMove& m : legal) root_entries.emplace_back(Move(m.move));
        line_index = c.line;
        line_count = 2;
        search_start_time = now_ms() - c.started_ms_ago;
        CapturedOutput output;
        search_root(board, root, -INFINITE_VALUE, INFINITE_VALUE, 6, false);
        std::istringstream text(output.text());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        if (!c.reported) {
            EXPECT_TRUE(lines.empty()) << output.text();
            continue;
        }
        ASSERT_EQ(lines.size(), root_entries.size() - std::size_t(c.line)) << output.text();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string prefix = "info depth 3 currmove ";
            const std::string number = " currmovenumber " + std::to_string(i + 1 + std::size_t(c.line));
            EXPECT_EQ(lines[i].substr(0, prefix.size()), prefix) << lines[i];
            ASSERT_GE(lines[i].size(), number.size());
            EXPECT_EQ(lines[i].substr(lines[i].size() - number.size()), number) << lines[i];
        }
    }
}

TEST_F(TesselSearchTest, AThreatEnabledByAReducedMoveEndsShallowNodesAtOnce) {
    // White's knight has just come to c3, where it guards d5: if black
    // passed, e4xd5 would win the knight. Black is a queen up, so the node
    // tries the null move, which fails on that threat. Below depth 10 a
    // node whose parent move was reduced gives up at once with alpha; at
    // depth 10, or after a move searched in full, it searches on.
    const char* fen = "3qk3/pp5p/8/3n4/4P3/2N5/PP5P/4K3 b - - 1 1";
    struct Case {
        Depth depth;
        int parent_reduction;
        bool gives_up;
    };
    const Case cases[] = {{9, 2, true}, {8, 1, true}, {10, 2, false}, {9, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " after a reduction of " + std::to_string(c.parent_reduction));
        hash_clear(transposition_table);
        clear_statistics_tables();
        set_position(fen);
        const Value beta = evaluate(board) - 100;
        (root - 1)->current_move = plain_move("b1c3");
        (root - 1)->reduction = c.parent_reduction;
        const Value v = search_non_pv(board, root, beta - 1, beta, c.depth, false);
        EXPECT_EQ(v == beta - 1 && nodes() < 10, c.gives_up) << v << " after " << nodes() << " nodes";
        // Given up right after the null move.
        if (c.gives_up) {
            EXPECT_EQ(root->current_move, MOVE_NULL);
        }
    }
}

TEST_F(TesselSearchTest, HaltedNodesReturnTheDrawScoreAtOnce) {
    set_position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    DrawValueTable[WHITE] = -5;
    set_flag(stop_flags.halt, true);
    EXPECT_EQ(search_non_pv(board, root, -1, 0, 20, false), -5);
    EXPECT_EQ(search_pv(board, root, -50, 50, 20, false), -5);
    EXPECT_EQ(nodes(), 0u);
}

// ---------------------------------------------------------------------------
// The table's memory and store.
// ---------------------------------------------------------------------------

// Release 4's sizing serves, over the shared mapping.
TEST(TesselHashTable, EveryPageIsResidentRightAfterAResize) { expect_every_page_resident_after_resizes(); }

TEST(TesselHashTable, StoreWithoutAMoveKeepsTheMoveAndTheSpareBytes) {
    TestTable t(1);
    const HashKey key = make_key(0x1234, 7);
    HashEntry& e = t.bucket(7)[0];
    hash_store(t.table, key, 50, HASH_EXACT, 8, SOME_MOVE, 12);
    e.margin16 = 0x5a5a;
    t.table.generation = 3;
    hash_store(t.table, key, -70, HASH_UPPER_BOUND, 4, MOVE_NONE, -9);
    EXPECT_EQ(entry_move(e), SOME_MOVE);
    EXPECT_EQ(entry_value(e), -70);
    EXPECT_EQ(entry_bound(e), HASH_UPPER_BOUND);
    EXPECT_EQ(entry_depth(e), 4);
    EXPECT_EQ(entry_static_eval(e), -9);
    EXPECT_EQ(e.generation8, 3);
    EXPECT_EQ(e.margin16, 0x5a5a);
    hash_store(t.table, key, 1, HASH_LOWER_BOUND, 2, OTHER_MOVE, 3);
    EXPECT_EQ(entry_move(e), OTHER_MOVE);
    // Mate-range and evaluation-only values keep their signs.
    hash_store(t.table, key, -29990, HASH_LOWER_BOUND, HASH_DEPTH_NONE, MOVE_NONE, NO_VALUE);
    EXPECT_EQ(entry_value(e), -29990);
    EXPECT_EQ(entry_depth(e), HASH_DEPTH_NONE);
    EXPECT_EQ(entry_static_eval(e), NO_VALUE);
}

TEST(TesselHashTable, ReplacementPrefersOldInexactShallowEntries) {
    // Four other positions fill the bucket; a fifth replaces one of them.
    struct Slot {
        uint8_t generation;
        HashBound bound;
        Depth depth;
    };
    struct Case {
        const char* name;
        Slot slots[4];
        int victim;
    };
    const uint8_t now = 5, old = 4;
    const Case cases[] = {
        {"all old and inexact: the shallowest",
         {{old, HASH_LOWER_BOUND, 8}, {old, HASH_UPPER_BOUND, 6}, {old, HASH_LOWER_BOUND, 2}, {old, HASH_NO_BOUND, 4}},
         2},
        {"equal depths: the first",
         {{old, HASH_LOWER_BOUND, 4},
          {old, HASH_UPPER_BOUND, 4},
          {old, HASH_LOWER_BOUND, 4},
          {old, HASH_UPPER_BOUND, 4}},
         0},
        {"current entries stay while an old one is there",
         {{now, HASH_LOWER_BOUND, 1},
          {now, HASH_UPPER_BOUND, 2},
          {old, HASH_LOWER_BOUND, 30},
          {now, HASH_UPPER_BOUND, 0}},
         2},
        {"exact entries stay while an inexact old one is there",
         {{now, HASH_EXACT, 1}, {old, HASH_UPPER_BOUND, 20}, {old, HASH_EXACT, 0}, {now, HASH_LOWER_BOUND, 0}},
         1},
        {"only current or exact entries: the first unless a later one is shallower",
         {{now, HASH_EXACT, 10}, {old, HASH_EXACT, 12}, {now, HASH_LOWER_BOUND, 3}, {now, HASH_UPPER_BOUND, 3}},
         2},
        {"negative depths compare as signed",
         {{old, HASH_LOWER_BOUND, 0},
          {old, HASH_LOWER_BOUND, -2},
          {old, HASH_LOWER_BOUND, HASH_DEPTH_NONE},
          {old, HASH_LOWER_BOUND, -4}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTable t(1);
        for (int i = 0; i < 4; ++i) {
            t.table.generation = c.slots[i].generation;
            hash_store(t.table, make_key(0x100 + i, 11), 0, c.slots[i].bound, c.slots[i].depth, SOME_MOVE, 0);
        }
        t.table.generation = now;
        hash_store(t.table, make_key(0x999, 11), 33, HASH_EXACT, 7, OTHER_MOVE, 1);
        for (int i = 0; i < 4; ++i) {
            const HashEntry& e = t.bucket(11)[i];
            EXPECT_EQ(e.key32, i == c.victim ? 0x999u : uint32_t(0x100 + i)) << i;
        }
    }
    // With free entries the new position takes the first free one.
    TestTable t(1);
    hash_store(t.table, make_key(0x100, 11), 0, HASH_EXACT, 4, SOME_MOVE, 0);
    hash_store(t.table, make_key(0x101, 11), 0, HASH_EXACT, 4, SOME_MOVE, 0);
    hash_store(t.table, make_key(0x999, 11), 0, HASH_EXACT, 4, SOME_MOVE, 0);
    EXPECT_EQ(t.bucket(11)[2].key32, 0x999u);
    EXPECT_EQ(t.bucket(11)[3].key32, 0u);
}

}  // namespace
