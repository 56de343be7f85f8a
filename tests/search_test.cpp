// Unit-level searches on fixed positions: mate distances, draw scores,
// repetition and the fifty-move rule inside the tree, quiescence, the table
// traffic of the nodes, halting and determinism.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "eval/evaluate.h"
#include "eval/kpk_bitbase.h"
#include "eval/pawns.h"
#include "protocol/move_text.h"
#include "search/hash_table.h"
#include "search/move_orderer.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/split.h"
#include "search/sync.h"
#include "search/threads.h"
#include "tests/engine_tables.h"

namespace {

void init_engine_tables_once() { ensure_engine_tables(); }

Move find_move(const Board& board, const std::string& text) {
    Move m = parse_move_text(board, text);
    EXPECT_NE(m, MOVE_NONE) << "not a legal move: " << text;
    return m;
}

struct SearchResult {
    Value value;
    std::vector<Move> line;
    uint64_t nodes;
};

class SearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        init_engine_tables_once();
        if (transposition_table.bucket_count == 0) hash_resize(transposition_table, 4);
    }

    void SetUp() override {
        thread_ = std::make_unique<SearchThread>(0);
        hash_clear(transposition_table);
        clear_statistics_tables();
        clear_stop_flags(stop_flags);
        DrawValueTable[WHITE] = DrawValueTable[BLACK] = DRAW_VALUE;
        std::memset(frames_, 0, sizeof(frames_));
        line_index = 0;
        best_move_changes = 0.0;
        search_start_time = now_ms();
        frame = frames_ + 2;
        frames_[1].ply = 0;
    }

    void TearDown() override {
        clear_stop_flags(stop_flags);
        root_entries.clear();
        DrawValueTable[WHITE] = DrawValueTable[BLACK] = DRAW_VALUE;
    }

    void set_position(const std::string& fen) {
        records_.clear();
        set_from_fen(board, fen, false, thread_.get());
    }

    // Plays moves given in coordinate text; their records stay alive.
    void play(const std::vector<std::string>& moves) {
        for (const std::string& text : moves) {
            records_.emplace_back();
            make_move_checked(board, find_move(board, text), records_.back());
        }
    }

    // The node searched with `frame` sits at this ply.
    void set_node_ply(int ply) { frames_[1].ply = ply - 1; }

    void build_root_entries() {
        root_entries.clear();
        LegalMoveArray legal(board);
        for (const ScoredMove& m : legal) root_entries.emplace_back(m.move);
    }

    // Iterative deepening with the full window, one line, up to depth.
    SearchResult deepen(int max_depth) {
        build_root_entries();
        Value value = -INFINITE_VALUE;
        for (int depth = 1; depth <= max_depth; ++depth) {
            for (RootEntry& e : root_entries) e.previous_score = e.score;
            line_index = 0;
            value = search_root(board, frame, -INFINITE_VALUE, INFINITE_VALUE, depth, false);
            sort_root_entries(root_entries, 0, root_entries.size());
        }
        return {value, root_entries[0].line, board.nodes};
    }

    std::string line_text(const std::vector<Move>& line) const {
        std::string text;
        for (Move m : line) {
            if (!text.empty()) text += ' ';
            text += move_text(m, false);
        }
        return text;
    }

    Board board;
    SearchFrame* frame = nullptr;

private:
    std::unique_ptr<SearchThread> thread_;
    std::deque<StateRecord> records_;
    SearchFrame frames_[SEARCH_FRAME_COUNT];
};

// ---------------------------------------------------------------------------
// Mate scores in the table
// ---------------------------------------------------------------------------

TEST(SearchMateScores, RebasedBetweenRootAndStoredPosition) {
    struct Case {
        Value v;
        int ply;
        Value stored;
    };
    const Case cases[] = {
        {MATE_VALUE - 7, 5, MATE_VALUE - 2},      // a win stored nearer to its mate
        {-(MATE_VALUE - 7), 5, -(MATE_VALUE - 2)},
        {MATE_BOUND, 3, MATE_BOUND + 3},          // the bound itself is a mate score
        {-MATE_BOUND, 3, -MATE_BOUND - 3},
        {MATE_BOUND - 1, 9, MATE_BOUND - 1},      // plain scores are stored as they are
        {-(MATE_BOUND - 1), 9, -(MATE_BOUND - 1)},
        {0, 40, 0},
        {123, 1, 123},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score_to_hash(c.v, c.ply), c.stored) << c.v << " at ply " << c.ply;
        EXPECT_EQ(score_from_hash(c.stored, c.ply), c.v) << c.v << " at ply " << c.ply;
    }
    // Stored at ply 5, read at ply 3: the same mate, two plies nearer the root.
    const Value v = MATE_VALUE - 9;
    EXPECT_EQ(score_from_hash(score_to_hash(v, 5), 3), v + 2);
    EXPECT_EQ(score_from_hash(score_to_hash(-v, 5), 3), -v - 2);
    EXPECT_EQ(score_from_hash(NO_VALUE, 7), NO_VALUE);
}

TEST(SearchLines, SpliceWritesMoveThenChildLine) {
    const Move a = make_move_word(SQ_E2, SQ_E4), b = make_move_word(SQ_E7, SQ_E5),
               c = make_move_word(SQ_G1, SQ_F3);
    Move destination[8];
    std::fill(std::begin(destination), std::end(destination), Move(1234));

    splice_pv(destination, a, nullptr);
    EXPECT_EQ(destination[0], a);
    EXPECT_EQ(destination[1], MOVE_NONE);

    const Move child[] = {b, c, MOVE_NONE, a};
    splice_pv(destination, a, child);
    EXPECT_EQ(destination[0], a);
    EXPECT_EQ(destination[1], b);
    EXPECT_EQ(destination[2], c);
    EXPECT_EQ(destination[3], MOVE_NONE);

    const Move empty_child[] = {MOVE_NONE};
    splice_pv(destination, c, empty_child);
    EXPECT_EQ(destination[0], c);
    EXPECT_EQ(destination[1], MOVE_NONE);
}

// ---------------------------------------------------------------------------
// Whole searches from the root
// ---------------------------------------------------------------------------

TEST_F(SearchTest, MatesAreFoundAtTheirDistance) {
    struct Case {
        const char* fen;
        int depth;
        Value value;
        const char* first_move;  // nullptr when several moves mate alike
    };
    const Case cases[] = {
        // Back-rank mate in one: mated at ply 2.
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 4, MATE_VALUE - 2, "a1a8"},
        // Two rooks: mate in two (mated at ply 4), not found sooner or later.
        {"6k1/8/8/8/8/8/R7/1R4K1 w - - 0 1", 6, MATE_VALUE - 4, nullptr},
        // Black's only move walks into mate: mated at ply 3.
        {"7k/5K2/8/6Q1/8/8/8/8 b - - 0 1", 5, 3 - MATE_VALUE, "h8h7"},
    };
    for (const Case& c : cases) {
        SetUp();
        set_position(c.fen);
        SearchResult r = deepen(c.depth);
        EXPECT_EQ(r.value, c.value) << c.fen;
        EXPECT_EQ(root_entries[0].score, c.value) << c.fen;
        if (c.first_move) {
            EXPECT_EQ(move_text(r.line[0], false), c.first_move) << c.fen;
        }
        // The line ends in mate: play it out and the side to move has no move.
        Board replay;
        copy_board(replay, board);
        std::deque<StateRecord> states;
        for (Move m : r.line) {
            states.emplace_back();
            make_move_checked(replay, m, states.back());
        }
        EXPECT_EQ(LegalMoveArray(replay).size(), 0u) << c.fen << " line " << line_text(r.line);
        EXPECT_TRUE(in_check(replay)) << c.fen;
    }
}

TEST_F(SearchTest, RootMateIsStoredRelativeToTheRootPosition) {
    set_position("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    SearchResult r = deepen(3);
    ASSERT_EQ(r.value, MATE_VALUE - 2);
    HashLookup probe = hash_lookup(transposition_table, board.state->position_key);
    ASSERT_TRUE(probe.found);
    EXPECT_EQ(entry_value(*probe.entry), MATE_VALUE - 1);  // mate one ply after this position
    EXPECT_EQ(entry_move(*probe.entry), find_move(board, "a1a8"));
    EXPECT_EQ(entry_depth(*probe.entry), 3);
    EXPECT_EQ(entry_bound(*probe.entry), HASH_EXACT);
}

TEST_F(SearchTest, WinningMaterialIsPreferred) {
    // The black queen hangs.
    set_position("4k3/8/8/3q4/8/8/8/3QK3 w - - 0 1");
    SearchResult r = deepen(5);
    EXPECT_EQ(move_text(r.line[0], false), "d1d5");
    EXPECT_GT(r.value, QUEEN_VALUE_EG);
}

TEST_F(SearchTest, FiftyMoveRuleInsideTheTree) {
    // King and queen against king with 99 quiet plies played: every white
    // move ends the game drawn, except a mate, which the rule never voids.
    struct Case {
        const char* fen;
        Value low, high;  // expected range of the root value
    };
    const Case cases[] = {
        {"7k/8/8/8/8/8/8/KQ6 w - - 99 80", -129, -129},  // black's draw value, seen by white
        {"7k/8/8/8/8/8/8/KQ6 w - - 0 80", KNOWN_WIN_VALUE / 2, MATE_VALUE},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", MATE_VALUE - 2, MATE_VALUE - 2},
    };
    for (const Case& c : cases) {
        SetUp();
        DrawValueTable[WHITE] = -129;
        DrawValueTable[BLACK] = 129;
        set_position(c.fen);
        SearchResult r = deepen(4);
        EXPECT_GE(r.value, c.low) << c.fen;
        EXPECT_LE(r.value, c.high) << c.fen;
    }
}

TEST_F(SearchTest, RepetitionInsideTheTreeScoresTheDrawValue) {
    // After four knight moves the start position is back; g1f3 again
    // repeats the position of four plies before.
    DrawValueTable[WHITE] = -40;
    DrawValueTable[BLACK] = 40;
    set_position(START_FEN);
    play({"g1f3", "g8f6", "f3g1", "f6g8"});

    // The root is searched, not scored as a draw; its repeating move is.
    root_entries.clear();
    root_entries.emplace_back(find_move(board, "g1f3"));
    for (int depth = 1; depth <= 4; ++depth) {
        line_index = 0;
        EXPECT_EQ(search_root(board, frame, -INFINITE_VALUE, INFINITE_VALUE, depth, false), -40);
        EXPECT_EQ(root_entries[0].score, -40);
    }

    // Every node kind scores the repeated position with the draw value of
    // the side to move there.
    play({"g1f3"});
    Move buffer[PV_BUFFER_SIZE];
    frame->pv = buffer;
    EXPECT_EQ(search_pv(board, frame, -INFINITE_VALUE, INFINITE_VALUE, 3, false), 40);
    EXPECT_EQ(search_non_pv(board, frame, -1, 0, 3, false), 40);
    EXPECT_EQ(quiesce_pv(board, frame, -INFINITE_VALUE, INFINITE_VALUE, 0), 40);
    EXPECT_EQ(quiesce_non_pv(board, frame, -1, 0, 0), 40);
}

TEST_F(SearchTest, NodesWithoutMovesScoreMateOrStalemate) {
    struct Case {
        const char* fen;
        Value value;  // at ply 2
    };
    const Case cases[] = {
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", -77},            // stalemate: black's draw value
        {"k7/8/1QK5/8/8/8/8/8 b - - 0 1", -77},             // stalemate in the corner
        {"6Qk/5K2/8/8/8/8/8/8 b - - 0 1", 2 - MATE_VALUE},  // checkmate
    };
    for (const Case& c : cases) {
        SetUp();
        DrawValueTable[WHITE] = 77;
        DrawValueTable[BLACK] = -77;
        set_position(c.fen);
        set_node_ply(2);
        Move buffer[PV_BUFFER_SIZE];
        frame->pv = buffer;
        EXPECT_EQ(search_pv(board, frame, -INFINITE_VALUE, INFINITE_VALUE, 2, false), c.value) << c.fen;
        // A window far below the static value keeps razoring out of the way
        // (it would stand on the quiescence value, which knows no stalemate).
        hash_clear(transposition_table);
        EXPECT_EQ(search_non_pv(board, frame, -30001, -30000, 2, false), c.value) << c.fen;
    }
}

TEST_F(SearchTest, AStalemateInTheTreeIsAvoidedWhenWinning) {
    // Qf7 would stalemate; a win is worth more than black's draw value.
    set_position("7k/8/6K1/8/8/8/5Q2/8 w - - 0 1");
    SearchResult r = deepen(5);
    EXPECT_NE(move_text(r.line[0], false), "f2f7");
    EXPECT_GT(r.value, KNOWN_WIN_VALUE / 2);
}

// ---------------------------------------------------------------------------
// Quiescence search
// ---------------------------------------------------------------------------

TEST_F(SearchTest, QuiescenceResolvesCaptures) {
    struct Case {
        const char* fen;
        const char* capture;  // the capture to resolve, or nullptr: the stand pat holds
    };
    const Case cases[] = {
        {"7k/6pp/8/3q4/8/8/8/3QK3 w - - 0 1", "d1d5"},  // the hanging queen is taken
        {"7k/6pp/4p3/3p4/8/8/8/3QK3 w - - 0 1", nullptr},  // the pawn is defended
    };
    for (const Case& c : cases) {
        SetUp();
        set_position(c.fen);
        Value expected = evaluate(board);
        if (c.capture) {
            Board after;
            copy_board(after, board);
            StateRecord st;
            make_move_checked(after, find_move(after, c.capture), st);
            expected = -evaluate(after);
        }
        Move buffer[PV_BUFFER_SIZE];
        frame->pv = buffer;
        EXPECT_EQ(quiesce_pv(board, frame, -INFINITE_VALUE, INFINITE_VALUE, 0), expected) << c.fen;
        if (c.capture) {
            EXPECT_EQ(move_text(buffer[0], false), c.capture) << c.fen;
            EXPECT_EQ(buffer[1], MOVE_NONE) << c.fen;
        } else {
            EXPECT_EQ(buffer[0], MOVE_NONE) << c.fen;
        }
    }
}

TEST_F(SearchTest, QuiescenceFutilityOfCaptures) {
    // The futility value of a capture is the stand pat + 128 + the end-game
    // value of the captured piece. At or below alpha the capture is skipped
    // and the node fails low with that value; above it, it is searched.
    struct Case {
        const char* fen;
        const char* capture;
        Value captured_value;
    };
    const Case cases[] = {
        {"7k/6pp/8/3q4/8/8/8/3QK3 w - - 0 1", "d1d5", QUEEN_VALUE_EG},
        {"7k/6pp/8/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", PAWN_VALUE_EG},
    };
    for (const Case& c : cases) {
        SetUp();
        set_position(c.fen);
        Board after;
        copy_board(after, board);
        StateRecord st;
        make_move_checked(after, find_move(after, c.capture), st);
        const Value searched = -evaluate(after);
        const Value futility_value = evaluate(board) + 128 + c.captured_value;

        hash_clear(transposition_table);
        EXPECT_EQ(quiesce_non_pv(board, frame, futility_value, futility_value + 1, 0), futility_value) << c.fen;
        if (searched > futility_value - 1) {
            hash_clear(transposition_table);
            EXPECT_EQ(quiesce_non_pv(board, frame, futility_value - 1, futility_value, 0), searched) << c.fen;
        }
    }
}

TEST_F(SearchTest, QuiescenceInCheckWithoutEvasionIsMatedAndNotStored) {
    set_position("6Qk/5K2/8/8/8/8/8/8 b - - 0 1");
    set_node_ply(5);
    Move buffer[PV_BUFFER_SIZE];
    frame->pv = buffer;
    EXPECT_EQ(quiesce_pv_in_check(board, frame, -INFINITE_VALUE, INFINITE_VALUE, -3), 5 - MATE_VALUE);
    EXPECT_EQ(quiesce_non_pv_in_check(board, frame, -1, 0, 0), 5 - MATE_VALUE);
    EXPECT_FALSE(hash_lookup(transposition_table, board.state->position_key).found);
}

TEST_F(SearchTest, QuiescenceStandPatAtBetaIsStoredAsLowerBound) {
    set_position("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    const Value e = evaluate(board);
    EXPECT_EQ(quiesce_non_pv(board, frame, e - 11, e - 10, 0), e);
    HashLookup probe = hash_lookup(transposition_table, board.state->position_key);
    ASSERT_TRUE(probe.found);
    EXPECT_EQ(entry_value(*probe.entry), e);
    EXPECT_EQ(entry_static_eval(*probe.entry), e);
    EXPECT_EQ(entry_bound(*probe.entry), HASH_LOWER_BOUND);
    EXPECT_EQ(entry_depth(*probe.entry), HASH_DEPTH_NONE);
    EXPECT_EQ(entry_move(*probe.entry), MOVE_NONE);
}

TEST_F(SearchTest, QuiescenceTableCutOffDependsOnTheDepthCode) {
    // An entry of depth 0 serves nodes of depth 0 and below; one of depth
    // -1 only nodes of negative depth. A node that takes the cut-off names
    // the entry's move as its current move; one that stands pat does not.
    set_position("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    const Value e = evaluate(board);
    const Value stored = e + 700;
    const Move tt_move = find_move(board, "e2e4");
    struct Case {
        Depth stored_depth;
        Depth node_depth;
        bool cut_off;
    };
    const Case cases[] = {
        {QS_DEPTH_CHECKS, 0, true},
        {QS_DEPTH_CHECKS, -1, true},
        {QS_DEPTH_NO_CHECKS, -1, true},
        {QS_DEPTH_NO_CHECKS, -4, true},
        {QS_DEPTH_NO_CHECKS, 0, false},
        {HASH_DEPTH_NONE, -1, false},
    };
    for (const Case& c : cases) {
        hash_clear(transposition_table);
        HashLookup probe = hash_lookup(transposition_table, board.state->position_key);
        save_hash_entry(probe.entry, board.state->position_key, stored, HASH_LOWER_BOUND, c.stored_depth,
                        tt_move, e, transposition_table.generation);
        const Value v = quiesce_non_pv(board, frame, stored - 1, stored, c.node_depth);
        // Either way the lower bound decides the value: through the cut-off
        // or through the corrected stand pat.
        EXPECT_EQ(v, stored) << c.stored_depth << " / " << c.node_depth;
        EXPECT_EQ(frame->current_move, c.cut_off ? tt_move : MOVE_NONE)
            << c.stored_depth << " / " << c.node_depth;
    }
}

// ---------------------------------------------------------------------------
// Node entry: table cut-off, static evaluation, early pruning
// ---------------------------------------------------------------------------

TEST_F(SearchTest, ZeroWindowTableCutOff) {
    // A zero-window node returns a stored value before it evaluates when the
    // entry is deep enough and its bound covers the value's side of beta; a
    // quiet move stored with a value at or above beta becomes a killer,
    // except in check. Open-window nodes never take the cut-off.
    struct Case {
        const char* name;
        const char* fen;
        const char* stored_move;
        Depth stored_depth;
        HashBound bound;
        Value offset;  // stored value - beta
        bool pv_node;
        bool cut_off;
        bool killer;
    };
    const Case cases[] = {
        {"deep lower bound", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", "a1a7", 3, HASH_LOWER_BOUND, 50, false, true, true},
        {"deeper exact", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", "a1a7", 9, HASH_EXACT, 50, false, true, true},
        {"too shallow", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", "a1a7", 2, HASH_LOWER_BOUND, 50, false, false, false},
        {"upper bound below beta", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", "a1a7", 3, HASH_UPPER_BOUND, -50, false, true,
         false},
        {"upper bound above beta", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", "a1a7", 3, HASH_UPPER_BOUND, 50, false, false,
         false},
        {"lower bound below beta", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", "a1a7", 3, HASH_LOWER_BOUND, -50, false, false,
         false},
        {"capture", "4k3/4p3/8/8/8/8/r3P3/R3K3 w - - 0 1", "a1a2", 3, HASH_LOWER_BOUND, 50, false, true, false},
        {"in check", "4k3/4p3/8/8/8/8/4r3/R3K3 w - - 0 1", "e1d1", 3, HASH_LOWER_BOUND, 50, false, true, false},
        {"open window", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", "a1a7", 9, HASH_EXACT, 50, true, false, false},
    };
    const Depth depth = 3;
    for (const Case& c : cases) {
        SetUp();
        set_position(c.fen);
        const Value beta = 1000;  // away from the real value of every position
        const Value stored = beta + c.offset;
        const Move move = find_move(board, c.stored_move);
        HashLookup probe = hash_lookup(transposition_table, board.state->position_key);
        save_hash_entry(probe.entry, board.state->position_key, stored, c.bound, c.stored_depth, move, NO_VALUE,
                        transposition_table.generation);

        Move buffer[PV_BUFFER_SIZE];
        frame->pv = buffer;
        const Value untouched = 12345;  // every node that evaluates overwrites it
        frame->static_eval = untouched;
        const Value v = c.pv_node ? search_pv(board, frame, beta - 1, beta, depth, false)
                                  : search_non_pv(board, frame, beta - 1, beta, depth, false);
        if (c.cut_off) {
            EXPECT_EQ(v, stored) << c.name;
            EXPECT_EQ(frame->current_move, move) << c.name;
            EXPECT_EQ(frame->static_eval, untouched) << c.name;
            EXPECT_EQ(frame->killers[0], c.killer ? move : MOVE_NONE) << c.name;
        } else {
            EXPECT_NE(frame->static_eval, untouched) << c.name;
        }
    }
}

TEST_F(SearchTest, StaticNullMovePruning) {
    // Not in check, at most six plies deep, with non-pawn material and an
    // evaluation below a known win: a node whose evaluation beats beta by
    // 200 per ply returns that margin below its evaluation without a move,
    // leaving only the evaluation placeholder in the table.
    struct Case {
        const char* name;
        const char* fen;
        bool pv_node;
        Depth depth;
        bool pruned;
    };
    const Case cases[] = {
        {"zero window, depth 1", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", false, 1, true},
        {"open window, depth 6", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", true, 6, true},
        {"depth 7", "4k3/4p3/8/8/8/8/4P3/R3K3 w - - 0 1", true, 7, false},
        {"pawns only", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", true, 2, false},
        {"known win", "7k/8/8/8/8/8/8/KQ6 w - - 0 1", true, 2, false},
    };
    for (const Case& c : cases) {
        SetUp();
        set_position(c.fen);
        const Value e = evaluate(board);
        const Value beta = e - 200 * c.depth;
        Move buffer[PV_BUFFER_SIZE];
        frame->pv = buffer;
        const Value v = c.pv_node ? search_pv(board, frame, beta - 30, beta, c.depth, false)
                                  : search_non_pv(board, frame, beta - 1, beta, c.depth, false);
        HashLookup probe = hash_lookup(transposition_table, board.state->position_key);
        ASSERT_TRUE(probe.found) << c.name;
        EXPECT_EQ(entry_static_eval(*probe.entry), e) << c.name;
        if (c.pruned) {
            EXPECT_EQ(v, beta) << c.name;
            EXPECT_EQ(board.nodes, 0u) << c.name;
            EXPECT_EQ(entry_bound(*probe.entry), HASH_NO_BOUND) << c.name;
            EXPECT_EQ(entry_value(*probe.entry), NO_VALUE) << c.name;
            EXPECT_EQ(entry_depth(*probe.entry), HASH_DEPTH_NONE) << c.name;
        } else {
            EXPECT_GT(board.nodes, 0u) << c.name;
            EXPECT_EQ(entry_depth(*probe.entry), c.depth) << c.name;
        }
    }
}

TEST_F(SearchTest, StaticEvaluationAfterTheNullMove) {
    // Right after the null move a node does not evaluate: its static value
    // is 34 minus the parent's. Every node kind stores that value.
    struct Case {
        Move previous;
        bool use_parent;
    };
    const Case cases[] = {{MOVE_NULL, true}, {MOVE_NONE, false}};
    for (const Case& c : cases) {
        for (int routine = 0; routine < 3; ++routine) {
            SetUp();
            set_position("4k3/8/8/8/8/8/4P3/R3K3 w - - 0 1");
            (frame - 1)->current_move = c.previous;
            (frame - 1)->static_eval = 100;
            const Value expected = c.use_parent ? 34 - 100 : evaluate(board);
            Move buffer[PV_BUFFER_SIZE];
            frame->pv = buffer;
            // Windows far above the value: nothing prunes on beta.
            if (routine == 0) search_non_pv(board, frame, 29000, 29001, 1, false);
            if (routine == 1) quiesce_non_pv(board, frame, 29000, 29001, 0);
            if (routine == 2) quiesce_pv(board, frame, 29000, 29100, 0);
            EXPECT_EQ(frame->static_eval, expected) << routine;
            HashLookup probe = hash_lookup(transposition_table, board.state->position_key);
            ASSERT_TRUE(probe.found) << routine;
            EXPECT_EQ(entry_static_eval(*probe.entry), expected) << routine;
        }
    }
}

TEST_F(SearchTest, QuiescenceExchangePruning) {
    // A capture that loses material by exchange is not searched, even with
    // check; a losing promotion is.
    struct Case {
        const char* name;
        const char* fen;
        Depth depth;
        bool searched;
    };
    const Case cases[] = {
        {"checking capture into a defended pawn", "4k3/5p2/8/7Q/8/8/8/4K3 w - - 0 1", -1, false},
        {"losing promotion", "7r/P7/8/8/8/8/8/k3K3 w - - 0 1", -1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        set_position(c.fen);
        const Value e = evaluate(board);
        Move buffer[PV_BUFFER_SIZE];
        frame->pv = buffer;
        const Value v = quiesce_pv(board, frame, -INFINITE_VALUE, INFINITE_VALUE, c.depth);
        if (c.searched) {
            EXPECT_GT(board.nodes, 0u) << c.name;
        } else {
            EXPECT_EQ(board.nodes, 0u) << c.name;
            EXPECT_EQ(v, e) << c.name;
        }
    }
}

// ---------------------------------------------------------------------------
// Halting, progress lines and determinism
// ---------------------------------------------------------------------------

TEST_F(SearchTest, HaltedSearchReturnsAtOnceAndStoresNoResult) {
    set_position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    build_root_entries();
    DrawValueTable[WHITE] = 11;
    set_flag(stop_flags.halt, true);

    Move buffer[PV_BUFFER_SIZE];
    frame->pv = buffer;
    const uint64_t nodes = board.nodes;
    EXPECT_EQ(search_pv(board, frame, -INFINITE_VALUE, INFINITE_VALUE, 6, false), 11);
    EXPECT_EQ(search_non_pv(board, frame, -1, 0, 6, false), 11);
    EXPECT_EQ(board.nodes, nodes);

    line_index = 0;
    EXPECT_EQ(search_root(board, frame, -INFINITE_VALUE, INFINITE_VALUE, 6, false), 0);
    for (const RootEntry& e : root_entries) EXPECT_EQ(e.score, -INFINITE_VALUE);
    // Only the evaluation placeholder of the root position was written.
    HashLookup probe = hash_lookup(transposition_table, board.state->position_key);
    ASSERT_TRUE(probe.found);
    EXPECT_EQ(entry_bound(*probe.entry), HASH_NO_BOUND);
    EXPECT_EQ(entry_depth(*probe.entry), HASH_DEPTH_NONE);
}

TEST_F(SearchTest, RootProgressLinesAfterThreeSeconds) {
    set_position("8/8/8/8/8/8/8/K6k w - - 0 1");
    build_root_entries();
    ASSERT_EQ(root_entries.size(), 3u);

    struct Case {
        int64_t elapsed_ms;
        int line;
        int lines_expected;
    };
    const Case cases[] = {
        {0, 0, 0},     // too early
        {3000, 0, 0},  // not yet more than 3000 ms
        {3500, 0, 3},
        {3500, 1, 2},  // the entries of earlier lines are not searched again
    };
    for (const Case& c : cases) {
        hash_clear(transposition_table);
        std::ostringstream captured;
        std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
        search_start_time = now_ms() - c.elapsed_ms;
        line_index = c.line;
        search_root(board, frame, -INFINITE_VALUE, INFINITE_VALUE, 2, false);
        std::cout.rdbuf(saved);

        std::istringstream lines(captured.str());
        std::string text;
        int count = 0;
        while (std::getline(lines, text)) {
            ++count;
            const std::string expected_start =
                "info depth 2 currmove ";
            ASSERT_EQ(text.compare(0, expected_start.size(), expected_start), 0) << text;
            std::istringstream words(text.substr(expected_start.size()));
            std::string move, label;
            int number = 0;
            words >> move >> label >> number;
            EXPECT_EQ(label, "currmovenumber") << text;
            EXPECT_EQ(number, c.line + count) << text;
            bool listed = false;
            for (std::size_t i = std::size_t(c.line); i < root_entries.size(); ++i)
                listed = listed || move_text(root_entries[i].line[0], false) == move;
            EXPECT_TRUE(listed) << text;
        }
        EXPECT_EQ(count, c.lines_expected) << c.elapsed_ms << " ms, line " << c.line;
    }
}

TEST_F(SearchTest, NodeCountsAndLinesAreDeterministic) {
    const char* fens[] = {
        "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    for (const char* fen : fens) {
        std::vector<SearchResult> results;
        for (int run = 0; run < 2; ++run) {
            SetUp();
            set_position(fen);
            results.push_back(deepen(7));
        }
        EXPECT_EQ(results[0].nodes, results[1].nodes) << fen;
        EXPECT_EQ(results[0].value, results[1].value) << fen;
        EXPECT_EQ(line_text(results[0].line), line_text(results[1].line)) << fen;
        EXPECT_GT(results[0].nodes, 100u) << fen;
    }
}

// ---------------------------------------------------------------------------
// The move loop's counter moves
// ---------------------------------------------------------------------------

// The loop takes the counter-move pair at its set-up. Cut-offs recorded into
// the same entry while the loop runs (here: the node's own frame, as its
// singular test does) change neither the pair nor the reductions it gives.
TEST_F(SearchTest, CounterMovesAreTakenAtSetUpAndReductionsKeepThem) {
    set_position(START_FEN);
    const Move previous = find_move(board, "e2e4");
    play({"e2e4"});
    (frame - 1)->current_move = previous;
    const Move a = find_move(board, "g8f6");
    const Move b = find_move(board, "b8c6");
    const Move c = find_move(board, "d7d6");
    record_cutoff_move(board, frame, a, 4, nullptr, 0);
    record_cutoff_move(board, frame, b, 4, nullptr, 0);

    const MovePair taken = counter_moves_at(board, frame);
    ASSERT_EQ(taken[0], b);
    ASSERT_EQ(taken[1], a);

    // Another cut-off move after the set-up pushes a out of the entry.
    record_cutoff_move(board, frame, c, 4, nullptr, 0);
    const Square e4 = move_to(previous);
    const Move* const live = CounterMoveTable[piece_on(board, e4)][e4];
    ASSERT_EQ(live[0], c);
    ASSERT_EQ(live[1], b);
    EXPECT_EQ(taken[0], b);
    EXPECT_EQ(taken[1], a);

    // Depth and move number 63: PV class 6, zero-window improving 8 and not
    // improving 9 before the counter-move term; the cut-node term adds 1.
    // None of these knight and pawn moves can be won back by a reply.
    struct Case {
        bool pv_class;
        bool improving;
        bool cut_node;
        int plain;
    };
    const Case cases[] = {
        {true, true, false, 6},
        {true, false, true, 6},
        {false, true, false, 8},
        {false, false, false, 9},
        {false, true, true, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "pv " << k.pv_class << " improving " << k.improving << " cut "
                                        << k.cut_node);
        struct Probe {
            Move move;
            bool counter_at_set_up;
        };
        for (const Probe& probe : {Probe{a, true}, Probe{b, true}, Probe{c, false}}) {
            StateRecord state;
            make_move_checked(board, probe.move, state);
            const int r = late_move_reduction(board, probe.move, k.pv_class, k.improving, 63, 63, k.cut_node, taken);
            unmake_move(board, probe.move);
            EXPECT_EQ(r, probe.counter_at_set_up ? k.plain - 1 : k.plain) << move_text(probe.move, false);
        }
    }
}

// ---------------------------------------------------------------------------
// Move loops at a split point
// ---------------------------------------------------------------------------

// A split record of the node at `frame`, as split_node fills it, with an
// orderer of its own over every move of the position.
struct SplitFixture {
    SplitRecord record;
    MoveOrderer orderer;

    void fill(Board& board, SearchFrame* frame, NodeKind kind, Value alpha, Value beta, Depth depth,
              SearchThread* master) {
        const Move none[2] = {MOVE_NONE, MOVE_NONE};
        orderer_init_main(orderer, board, MOVE_NONE, depth, HistoryTable, none, none, frame);
        record.board = &board;
        record.frames = frame;
        record.master = master;
        record.depth = depth;
        record.beta = beta;
        record.node_kind = kind;
        record.cut_node = false;
        record.orderer = &orderer;
        record.parent = nullptr;
        record.helper_mask.assign_only(master->pool_index);
        record.all_helpers_searching.store(true);
        record.nodes = 0;
        record.alpha.store(alpha);
        record.best_value = -INFINITE_VALUE;
        record.best_move = MOVE_NONE;
        record.move_count = 1;  // the master searched the first move before it split
        record.cut_off.store(false);
    }
};

// The singular test re-enters a node with the tested move excluded, and its
// search may split: the threads at the split must leave that move out too,
// before it is counted.
TEST_F(SearchTest, SplitMoveLoopsLeaveTheExcludedMoveOut) {
    // Ra8 mates; no other move comes near alpha.
    set_position("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    const Move mate = find_move(board, "a1a8");
    const int legal_moves = int(LegalMoveArray(board).size());
    constexpr Value ALPHA = 5000;

    struct Case {
        NodeKind kind;
        bool exclude_mate;
    };
    const Case cases[] = {
        {NODE_NON_PV, true},
        {NODE_PV, true},
        {NODE_NON_PV, false},  // the same loops find the mate when it is not excluded
        {NODE_PV, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " excluded " << c.exclude_mate);
        hash_clear(transposition_table);
        clear_statistics_tables();
        Move buffer[PV_BUFFER_SIZE];
        buffer[0] = MOVE_NONE;
        frame->pv = buffer;
        frame->ply = 1;
        frame->excluded_move = c.exclude_mate ? mate : MOVE_NONE;
        auto split = std::make_unique<SplitFixture>();
        split->fill(board, frame, c.kind, ALPHA, ALPHA + 1, 2, board.owner_thread);
        frame->split_record = &split->record;

        split->record.lock.lock();
        if (c.kind == NODE_PV)
            search_pv_at_split(board, frame, ALPHA, ALPHA + 1, 2, false);
        else
            search_non_pv_at_split(board, frame, ALPHA, ALPHA + 1, 2, false);
        split->record.lock.unlock();
        frame->split_record = nullptr;
        frame->excluded_move = MOVE_NONE;

        if (c.exclude_mate) {
            EXPECT_FALSE(split->record.cut_off.load());
            EXPECT_NE(split->record.best_move, mate);
            EXPECT_LT(split->record.best_value, ALPHA);
            // Every other legal move was handed out and counted once.
            EXPECT_EQ(split->record.move_count, 1 + legal_moves - 1);
        } else {
            EXPECT_TRUE(split->record.cut_off.load());
            EXPECT_EQ(split->record.best_move, mate);
        }
    }
}

// A helper that ends its share clears its board before it shows itself idle:
// once it is idle a master may enlist it elsewhere, and the clock's node sum
// must then not find the board copy of the share that is ending.
TEST_F(SearchTest, AHelperSeenIdleHasNoBoardLeft) {
    set_position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    frame->ply = 1;
    SearchThread* const master = board.owner_thread;
    auto helper = std::make_unique<SearchThread>(1);
    auto split = std::make_unique<SplitFixture>();
    std::thread helper_thread([&] { search_thread_idle_loop(helper.get()); });

    int boards_left = 0;
    for (int share = 0; share < 20000; ++share) {
        split->fill(board, frame, NODE_NON_PV, -20000, -19999, 1, master);
        split->record.helper_mask.assign_only(helper->pool_index);
        {
            std::lock_guard<Lock> guard(ThreadPool.pool_lock);
            helper->active_split.store(&split->record);
            helper->searching.store(true);
        }
        wake_thread(helper.get());
        while (helper->searching.load(std::memory_order_acquire)) {
        }
        if (helper->active_board.load(std::memory_order_acquire) != nullptr) ++boards_left;
        // The last thread to leave wakes the master; the record is free once
        // the helper has released its lock.
        master->wake_event.wait();
        split->record.lock.lock();
        split->record.lock.unlock();
    }
    helper->exit_requested.store(true);
    wake_thread(helper.get());
    helper_thread.join();
    EXPECT_EQ(boards_left, 0);
}

}  // namespace
