// Release 5's search on its own: the reduction and move-count tables, mate
// scores through the table, the reductions of a late move, the statistics
// update after a cut-off, the move orderer's stages, the principal lines
// written into and read from the table, contempt, and small searches on
// fixed positions (the ply limit, mates without moves, mate distance, the
// singular test of a forced move).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/board.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "eval/evaluate.h"
#include "protocol/coordinate_text.h"
#include "search/hash_table.h"
#include "search/move_orderer.h"
#include "search/move_terms.h"
#include "search/search.h"
#include "search/search_driver.h"
#include "search/search_state.h"
#include "search/sync.h"
#include "search/threads.h"
#include "tests/engine_tables.h"

namespace {

class R5SearchFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_engine_tables();
        if (transposition_table.mask == 0) hash_resize(transposition_table, 4);
    }

    void SetUp() override {
        owner_ = std::make_unique<SearchThread>(0);
        hash_clear(transposition_table);
        clear_stop_flags(stop_flags);
        clear_statistics_tables();
        DrawValueTable[WHITE] = DrawValueTable[BLACK] = DRAW_VALUE;
        // The root reports its moves only once a search has run for three
        // seconds.
        search_start_time = now_ms();
        for (SearchFrame& f : frames_) f = SearchFrame{};
        (root() - 1)->current_move = MOVE_NULL;
    }

    void TearDown() override {
        clear_stop_flags(stop_flags);
        clear_statistics_tables();
        root_entries.clear();
        line_index = 0;
    }

    void set_position(const std::string& fen) { set_from_fen(board, fen, false, owner_.get()); }

    Move move(const std::string& text) const {
        const Move m = parse_move_text(board, text);
        EXPECT_NE(m, MOVE_NONE) << text;
        return m;
    }

    // The frame a node searched at `ply` uses, its parent's ply set.
    SearchFrame* frame_at_ply(int ply) {
        SearchFrame* frame = root() + (ply - 1);
        (frame - 1)->ply = ply - 1;
        return frame;
    }

    SearchFrame* root() { return frames_ + ROOT_FRAME_INDEX; }

    Board board;

private:
    std::unique_ptr<SearchThread> owner_;
    SearchFrame frames_[SEARCH_FRAME_COUNT];
};

std::vector<Move> all_moves(MoveOrderer& orderer) {
    std::vector<Move> moves;
    for (int i = 0; i < 300; ++i) {
        const Move m = orderer_next_move(orderer);
        if (m == MOVE_NONE) break;
        moves.push_back(m);
    }
    // Once empty, the orderer stays empty.
    EXPECT_EQ(orderer_next_move(orderer), MOVE_NONE);
    EXPECT_EQ(orderer_next_move(orderer), MOVE_NONE);
    return moves;
}

std::vector<std::string> texts(const std::vector<Move>& moves) {
    std::vector<std::string> result;
    for (Move m : moves) result.push_back(move_text(m, false));
    return result;
}

const Move NO_PAIR[2] = {MOVE_NONE, MOVE_NONE};

}  // namespace

// ---------------------------------------------------------------------------
// Tables.
// ---------------------------------------------------------------------------

TEST(R5SearchTables, MoveCountLimitsRows) {
    ensure_engine_tables();
    const int not_improving[32] = {2,  2,  3,  4,  5,  6,  7,  9,  11, 13, 16, 19, 21, 24, 28, 31,
                                   35, 38, 42, 46, 51, 55, 60, 65, 70, 75, 80, 86, 91, 97, 103, 109};
    const int improving[32] = {3,  4,  5,  6,  8,  10, 12, 15, 18, 21,  25,  29,  33,  37,  42,  47,
                               52, 57, 62, 68, 74, 81, 87, 94, 101, 108, 115, 123, 131, 139, 147, 156};
    for (int d = 0; d < 32; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(MoveCountLimits[0][d], not_improving[d]);
        EXPECT_EQ(MoveCountLimits[1][d], improving[d]);
    }
}

TEST(R5SearchTables, LateMoveReductionsInHalfPlies) {
    ensure_engine_tables();
    // [depth in plies][move number] -> PV, zero-window improving, zero-window
    // not improving (half a ply more at 3 and 4, a ply more from 5).
    struct Case {
        int depth, move_number, pv, non_pv, non_pv_not_improving;
    };
    const Case cases[] = {
        {3, 3, 0, 0, 0},   {4, 4, 0, 2, 2},   {2, 9, 0, 2, 2},    {5, 6, 0, 3, 4},    {6, 6, 2, 3, 4},
        {7, 8, 2, 4, 5},   {10, 10, 3, 5, 7}, {63, 63, 11, 15, 17}, {1, 63, 0, 0, 0}, {63, 1, 0, 0, 0},
        {0, 40, 0, 0, 0},  {40, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " " + std::to_string(c.move_number));
        EXPECT_EQ(LateMoveReductions[1][0][c.depth][c.move_number], c.pv);
        EXPECT_EQ(LateMoveReductions[1][1][c.depth][c.move_number], c.pv);
        EXPECT_EQ(LateMoveReductions[0][1][c.depth][c.move_number], c.non_pv);
        EXPECT_EQ(LateMoveReductions[0][0][c.depth][c.move_number], c.non_pv_not_improving);
    }
    // The node passes half plies; the table row is the whole plies, and
    // both indices are clamped.
    EXPECT_EQ(reduction_of(false, false, 20, 10), 7);
    EXPECT_EQ(reduction_of(false, false, 21, 10), 7);
    EXPECT_EQ(reduction_of(true, true, 500, 500), 11);
}

TEST(R5SearchTables, MateScoresThroughTheTable) {
    struct Case {
        Value value;
        int ply;
        Value to_hash, from_hash;
    };
    const Case cases[] = {
        {MATE_VALUE - 10, 5, MATE_VALUE - 5, MATE_VALUE - 15},
        {5 - MATE_VALUE, 5, -MATE_VALUE, 10 - MATE_VALUE},
        {MATE_BOUND, 3, MATE_BOUND + 3, MATE_BOUND - 3},
        {-MATE_BOUND, 3, -MATE_BOUND - 3, -MATE_BOUND + 3},
        {MATE_BOUND - 1, 7, MATE_BOUND - 1, MATE_BOUND - 1},
        {1 - MATE_BOUND, 7, 1 - MATE_BOUND, 1 - MATE_BOUND},
        {0, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(score_to_hash(c.value, c.ply), c.to_hash);
        EXPECT_EQ(score_from_hash(c.value, c.ply), c.from_hash);
    }
    EXPECT_EQ(score_from_hash(NO_VALUE, 5), NO_VALUE);
    EXPECT_EQ(MATE_BOUND, 31880);
}

TEST(R5SearchTables, ContemptFactorGivesTheDrawScores) {
    struct Case {
        int contempt;
        Color us;
        Value own, other;
    };
    const Case cases[] = {{20, WHITE, -51, 51}, {20, BLACK, -51, 51}, {-20, WHITE, 51, -51},
                          {0, BLACK, 0, 0},     {50, WHITE, -129, 129}, {-50, BLACK, 129, -129}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contempt);
        Value table[COLOR_NB] = {7, 7};
        set_draw_values(table, c.us, c.contempt);
        EXPECT_EQ(table[c.us], c.own);
        EXPECT_EQ(table[~c.us], c.other);
    }
}

// ---------------------------------------------------------------------------
// Reductions and the statistics update.
// ---------------------------------------------------------------------------

TEST_F(R5SearchFixture, LateMoveReductionAdjustments) {
    // The board after g1f3: the knight stands on f3. Depth 20 half plies,
    // move 10: the table gives 5 (improving, zero-window) or 3 (PV).
    set_position("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1");
    const Move m = make_move_word(SQ_G1, SQ_F3);
    const MovePair none = {MOVE_NONE, MOVE_NONE};
    const MovePair counter = {MOVE_NONE, m};
    struct Case {
        const char* name;
        bool pv, cut_node;
        int history;
        const MovePair* counters;
        int expected;
    };
    const Case cases[] = {
        {"plain zero-window", false, false, 0, &none, 5},
        {"cut node: a ply more", false, true, 0, &none, 7},
        {"bad history: half a ply more", false, false, -1, &none, 6},
        {"cut node and bad history: only the ply", false, true, -1, &none, 7},
        {"counter move: a ply less", false, false, -1, &counter, 4},
        {"PV", true, false, 0, &none, 3},
        {"PV ignores the cut node", true, true, 0, &none, 3},
        {"PV with bad history", true, false, -5, &none, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryTable[W_KNIGHT][SQ_F3] = c.history;
        EXPECT_EQ(late_move_reduction(board, m, c.pv, true, 20, 10, c.cut_node, *c.counters), c.expected);
    }
    // Never below zero.
    HistoryTable[W_KNIGHT][SQ_F3] = 0;
    EXPECT_EQ(late_move_reduction(board, m, true, true, 6, 2, false, counter), 0);
}

TEST_F(R5SearchFixture, CutoffMoveUpdatesKillersHistoryCountersAndFollowUps) {
    set_position("4k3/8/8/8/8/8/PP6/RN2K3 w - - 0 1");
    SearchFrame* frame = frame_at_ply(3);
    const Move cut = move("b1c3");
    const Move tried = move("a2a3");

    // History stays within -1999..1999: an update that would leave the
    // range leaves the entry as it was.
    HistoryTable[W_KNIGHT][SQ_C3] = 1998;
    HistoryTable[W_PAWN][SQ_A3] = -1998;
    record_cutoff_move(board, frame, cut, 2, &tried, 1);
    EXPECT_EQ(HistoryTable[W_KNIGHT][SQ_C3], 1998);
    EXPECT_EQ(HistoryTable[W_PAWN][SQ_A3], -1998);
    HistoryTable[W_KNIGHT][SQ_C3] = 1995;
    HistoryTable[W_PAWN][SQ_A3] = -1995;
    record_cutoff_move(board, frame, cut, 2, &tried, 1);
    EXPECT_EQ(HistoryTable[W_KNIGHT][SQ_C3], 1999);
    EXPECT_EQ(HistoryTable[W_PAWN][SQ_A3], -1999);

    // Killers: newest first, no repeats.
    EXPECT_EQ(frame->killers[0], cut);
    EXPECT_EQ(frame->killers[1], MOVE_NONE);
    record_cutoff_move(board, frame, tried, 2, nullptr, 0);
    EXPECT_EQ(frame->killers[0], tried);
    EXPECT_EQ(frame->killers[1], cut);

    // Neither the parent's move nor the one two plies back is a move (the
    // frames are clear): no counter move, no follow-up.
    for (int p = 0; p < PIECE_NB; ++p)
        for (int s = 0; s < SQUARE_NB; ++s) {
            EXPECT_EQ(CounterMoveTable[p][s][0], MOVE_NONE);
            EXPECT_EQ(FollowupTable[p][s][0], MOVE_NONE);
        }

    // A real previous move (black's king to e8 from d8, standing on e8 now)
    // gets the counter move; the follow-up needs the parent's move to be its
    // table move.
    (frame - 1)->current_move = make_move_word(SQ_D8, SQ_E8);
    (frame - 2)->current_move = make_move_word(SQ_A1, SQ_B2);  // the square holds a white pawn now
    (frame - 1)->tt_move = MOVE_NONE;
    record_cutoff_move(board, frame, cut, 4, nullptr, 0);
    EXPECT_EQ(CounterMoveTable[B_KING][SQ_E8][0], cut);
    EXPECT_EQ(FollowupTable[W_PAWN][SQ_B2][0], MOVE_NONE);
    (frame - 1)->tt_move = (frame - 1)->current_move;
    record_cutoff_move(board, frame, tried, 4, nullptr, 0);
    EXPECT_EQ(CounterMoveTable[B_KING][SQ_E8][0], tried);
    EXPECT_EQ(CounterMoveTable[B_KING][SQ_E8][1], cut);
    EXPECT_EQ(FollowupTable[W_PAWN][SQ_B2][0], tried);
}

// ---------------------------------------------------------------------------
// Move ordering.
// ---------------------------------------------------------------------------

TEST_F(R5SearchFixture, QuiescenceStagesByDepth) {
    struct Case {
        const char* name;
        const char* fen;
        Depth depth;
        const char* tt_move;  // nullptr: none
        const char* recapture_square;
        std::vector<std::string> expected;
        // The capture generator may add under-promotions after the table
        // move; then only the start of the list is fixed.
        bool whole_list = true;
    };
    const Case cases[] = {
        // The rook takes the knight; a8 is a quiet check.
        {"quiet checks from depth -1", "4k3/8/8/8/8/8/8/Rn2K3 w - - 0 1", -1, nullptr, nullptr, {"a1b1", "a1a8"}},
        {"captures only at depth -2", "4k3/8/8/8/8/8/8/Rn2K3 w - - 0 1", -2, nullptr, nullptr, {"a1b1"}},
        {"the table move first at depth 0", "4k3/8/8/8/8/8/8/Rn2K3 w - - 0 1", 0, "a1a8", nullptr, {"a1a8", "a1b1"}},
        // A push promotion is capture-like; a quiet table move is not
        // tried where only captures are.
        {"a promoting table move at depth -9", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", -9, "a7a8q", nullptr, {"a7a8q"},
         false},
        {"a quiet table move at depth -9", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", -9, "e1e2", nullptr, {"e4d5"}},
        // Deep down only recaptures, and no table move.
        {"recaptures at depth -10", "4k3/8/8/3p1p2/4P3/8/8/4K3 w - - 0 1", -10, "e4f5", "d5", {"e4d5"}},
        {"captures at depth -9", "4k3/8/8/3p1p2/4P3/8/8/4K3 w - - 0 1", -9, "e4f5", "d5", {"e4f5", "e4d5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_position(c.fen);
        const Move tt = c.tt_move ? move(c.tt_move) : MOVE_NONE;
        const Square recapture =
            c.recapture_square ? Square((c.recapture_square[1] - '1') * 8 + (c.recapture_square[0] - 'a')) : SQ_NONE;
        MoveOrderer orderer;
        orderer_init_quiescence(orderer, board, tt, c.depth, HistoryTable, recapture);
        std::vector<std::string> got = texts(all_moves(orderer));
        for (const std::string& m : got) EXPECT_EQ(std::count(got.begin(), got.end(), m), 1) << m;
        if (c.whole_list) {
            EXPECT_EQ(got, c.expected);
        } else {
            ASSERT_GE(got.size(), c.expected.size());
            EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), got.begin()));
        }
    }
}

TEST_F(R5SearchFixture, EvasionsLosingBlocksComeLast) {
    // The rook checks along the e-file: three king steps, and two queen
    // blocks that the rook takes.
    set_position("4r2k/8/8/8/8/8/3Q4/4K3 w - - 0 1");
    // Even the worst history of a quiet evasion ranks above a losing block.
    HistoryTable[W_KING][SQ_F1] = -1999;
    HistoryTable[W_KING][SQ_F2] = 7;
    MoveOrderer orderer;
    orderer_init_quiescence(orderer, board, MOVE_NONE, 0, HistoryTable, SQ_NONE);
    std::vector<std::string> got = texts(all_moves(orderer));
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "e1f2");
    EXPECT_EQ(got[1], "e1d1");
    EXPECT_EQ(got[2], "e1f1");
    // The block the king defends loses less than the one it does not.
    EXPECT_EQ(got[3], "d2e2");
    EXPECT_EQ(got[4], "d2e3");

    // A single evasion (the bishop takes the smothering knight) is handed
    // out unscored, also by the main set-up.
    set_position("k7/8/8/8/8/8/5nPP/4B1RK w - - 0 1");
    MoveOrderer single;
    orderer_init_main(single, board, MOVE_NONE, 10, HistoryTable, NO_PAIR, NO_PAIR, root());
    EXPECT_EQ(texts(all_moves(single)), (std::vector<std::string>{"e1f2"}));
}

TEST_F(R5SearchFixture, MainStagesHandEveryMoveOutOnceInStageOrder) {
    // Two captures of defended pawns lose material; the rest are quiet.
    set_position("4k3/8/2p1p3/1p1p4/8/3Q4/8/4K3 w - - 0 1");
    std::vector<Move> captures, quiets;
    {
        ScoredMove list[MOVE_LIST_CAPACITY];
        for (ScoredMove* p = list; p < generate_captures(board, list); ++p) captures.push_back(p->move);
        ScoredMove* end = generate_quiets(board, list);
        for (ScoredMove* p = list; p < end; ++p) quiets.push_back(p->move);
    }
    ASSERT_EQ(captures.size(), 2u);

    // A killer that is a capture and a follow-up equal to a counter move
    // each come once; a table move that is not pseudo-legal never comes.
    SearchFrame* frame = frame_at_ply(2);
    frame->killers[0] = captures[1];
    frame->killers[1] = move("e1f1");
    const Move counters[2] = {move("e1d2"), move("e1f1")};
    const Move followups[2] = {move("e1d2"), move("d3h7")};
    MoveOrderer orderer;
    orderer_init_main(orderer, board, make_move_word(SQ_A2, SQ_A4), 5, HistoryTable, counters, followups, frame);
    std::vector<Move> got = all_moves(orderer);

    ASSERT_EQ(got.size(), captures.size() + quiets.size());
    std::set<Move> unique(got.begin(), got.end());
    EXPECT_EQ(unique.size(), got.size());
    // Killer stage: the quiet killer, the counter move not yet listed, then
    // the follow-up that is new.
    EXPECT_EQ(texts({got[0], got[1], got[2]}), (std::vector<std::string>{"e1f1", "e1d2", "d3h7"}));
    // The losing captures after every quiet move, in the order they were
    // set aside (equal scores: generation order).
    EXPECT_EQ(got[got.size() - 2], captures[0]);
    EXPECT_EQ(got[got.size() - 1], captures[1]);
}

TEST_F(R5SearchFixture, OtherQuietsSortedFromThreePlies) {
    set_position(START_FEN);
    std::vector<Move> generated;
    {
        ScoredMove list[MOVE_LIST_CAPACITY];
        ScoredMove* end = generate_quiets(board, list);
        for (ScoredMove* p = list; p < end; ++p) generated.push_back(p->move);
    }
    HistoryTable[W_PAWN][SQ_E4] = -5;
    HistoryTable[W_KNIGHT][SQ_F3] = -1;
    SearchFrame* frame = frame_at_ply(2);

    // Depth 5: zero and negative history in generation order.
    MoveOrderer shallow;
    orderer_init_main(shallow, board, MOVE_NONE, 5, HistoryTable, NO_PAIR, NO_PAIR, frame);
    EXPECT_EQ(all_moves(shallow), generated);

    // Depth 6: sorted, equal scores keeping their order.
    std::vector<Move> sorted = generated;
    std::stable_sort(sorted.begin(), sorted.end(), [](Move a, Move b) {
        auto score = [](Move m) { return m == make_move_word(SQ_E2, SQ_E4) ? -5 : m == make_move_word(SQ_G1, SQ_F3) ? -1 : 0; };
        return score(a) > score(b);
    });
    MoveOrderer deep;
    orderer_init_main(deep, board, MOVE_NONE, 6, HistoryTable, NO_PAIR, NO_PAIR, frame);
    std::vector<Move> got = all_moves(deep);
    EXPECT_EQ(got, sorted);
    EXPECT_EQ(got.back(), make_move_word(SQ_E2, SQ_E4));
}

// ---------------------------------------------------------------------------
// Principal lines through the table.
// ---------------------------------------------------------------------------

namespace {

// A game of `plies` moves from the start position that never reaches a
// drawn position: at each ply the first legal move after which the
// position is neither drawn nor without legal moves, pawn moves first.
std::vector<Move> undrawn_walk(Board& board, int plies, std::deque<StateRecord>& states) {
    std::vector<Move> line;
    for (int ply = 0; ply < plies; ++ply) {
        LegalMoveArray legal(board);
        Move chosen = MOVE_NONE;
        for (int pass = 0; pass < 2 && chosen == MOVE_NONE; ++pass)
            for (const ScoredMove& sm : legal) {
                const Move m = sm.move;
                const bool pawn = type_of(piece_on(board, move_from(m))) == PAWN;
                if ((pass == 0) != pawn || is_capture(board, m)) continue;
                StateRecord probe;
                make_move_checked(board, m, probe);
                const bool usable = !is_drawn(board) && LegalMoveArray(board).size() > 0;
                unmake_move(board, m);
                if (usable) {
                    chosen = m;
                    break;
                }
            }
        if (chosen == MOVE_NONE) break;
        line.push_back(chosen);
        states.emplace_back();
        make_move_checked(board, chosen, states.back());
    }
    return line;
}

}  // namespace

TEST_F(R5SearchFixture, LinesReadFromTheTableFollowAlternatingValuesUpTo119Moves) {
    set_position(START_FEN);
    const HashKey root_key = board.state->position_key;
    std::deque<StateRecord> states;
    Board walker;
    set_from_fen(walker, START_FEN, false, nullptr);
    std::vector<Move> game = undrawn_walk(walker, 130, states);
    ASSERT_EQ(game.size(), 130u);

    // Each position after the n-th move holds the (n + 1)-th with the value
    // that alternates with the root score, 37, as the search stores it.
    {
        std::deque<StateRecord> made;
        for (std::size_t n = 0; n + 1 < game.size(); ++n) {
            made.emplace_back();
            make_move_checked(board, game[n], made.back());
            const Value v = n % 2 == 0 ? -37 : 37;
            hash_store(transposition_table, board.state->position_key, v, HASH_EXACT, 4, game[n + 1], 0);
        }
        for (std::size_t n = made.size(); n-- > 0;) unmake_move(board, game[n]);
    }
    ASSERT_EQ(board.state->position_key, root_key);

    RootEntry entry(game[0]);
    entry.score = 37;
    read_pv_from_hash(entry, board);
    EXPECT_EQ(board.state->position_key, root_key);
    ASSERT_EQ(entry.line.size(), 120u);  // 119 moves and the closing MOVE_NONE
    EXPECT_EQ(entry.line.back(), MOVE_NONE);
    for (std::size_t n = 0; n < 119; ++n) EXPECT_EQ(entry.line[n], game[n]) << n;

    // Writing the longest line back stays within its records and leaves the
    // board as it was; every position of the line then holds its move.
    hash_clear(transposition_table);
    write_pv_to_hash(entry, board);
    EXPECT_EQ(board.state->position_key, root_key);
    {
        std::deque<StateRecord> made;
        for (std::size_t n = 0; n < 119; ++n) {
            const HashEntry* stored = hash_lookup(transposition_table, board.state->position_key);
            ASSERT_NE(stored, nullptr) << n;
            EXPECT_EQ(entry_move(*stored), game[n]);
            EXPECT_EQ(entry_value(*stored), NO_VALUE);
            EXPECT_EQ(entry_depth(*stored), HASH_DEPTH_NONE);
            made.emplace_back();
            make_move_checked(board, game[n], made.back());
        }
        for (std::size_t n = made.size(); n-- > 0;) unmake_move(board, game[n]);
    }

    // A line whose second move's entry holds another value ends after the
    // first move.
    hash_clear(transposition_table);
    {
        StateRecord after_first;
        make_move_checked(board, game[0], after_first);
        hash_store(transposition_table, board.state->position_key, 36, HASH_EXACT, 4, game[1], 0);
        unmake_move(board, game[0]);
    }
    RootEntry cut(game[0]);
    cut.score = 37;
    read_pv_from_hash(cut, board);
    EXPECT_EQ(cut.line, (std::vector<Move>{game[0], MOVE_NONE}));
}

// ---------------------------------------------------------------------------
// Small searches.
// ---------------------------------------------------------------------------

TEST_F(R5SearchFixture, PlyLimitReturnsTheEvaluationOrTheDrawScore) {
    DrawValueTable[WHITE] = 7;
    DrawValueTable[BLACK] = -7;
    // Not in check at ply 121: the static evaluation, for the node searches
    // and quiescence alike.
    set_position("4k3/8/8/3q4/8/8/PPP5/4K3 w - - 0 1");
    const Value eval = evaluate(board);
    ASSERT_NE(eval, 7);
    EXPECT_EQ(search_non_pv(board, frame_at_ply(121), -100, -99, 8, false), eval);
    EXPECT_EQ(search_pv(board, frame_at_ply(121), -100, 100, 8, false), eval);
    EXPECT_EQ(quiesce_non_pv(board, frame_at_ply(121), -100, -99, 0), eval);
    // In check: the draw score of the side to move.
    set_position("4k3/8/8/8/8/8/4q3/4K3 w - - 0 1");
    EXPECT_EQ(search_non_pv(board, frame_at_ply(121), -100, -99, 8, false), 7);
    EXPECT_EQ(quiesce_pv_in_check(board, frame_at_ply(121), -100, 100, 0), 7);
    EXPECT_EQ(quiesce_non_pv_in_check(board, frame_at_ply(121), -100, -99, -4), 7);
}

TEST_F(R5SearchFixture, NoMoveInCheckIsMateStoredAsAnUpperBound) {
    // Black is checkmated.
    set_position("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1");
    const HashKey key = board.state->position_key;
    EXPECT_EQ(quiesce_non_pv_in_check(board, frame_at_ply(5), -100, -99, 0), 5 - MATE_VALUE);
    EXPECT_EQ(hash_lookup(transposition_table, key), nullptr);  // quiescence stores nothing
    EXPECT_EQ(quiesce_pv_in_check(board, frame_at_ply(5), -100, 100, -2), 5 - MATE_VALUE);
    EXPECT_EQ(hash_lookup(transposition_table, key), nullptr);

    EXPECT_EQ(search_non_pv(board, frame_at_ply(5), -100, -99, 6, false), 5 - MATE_VALUE);
    const HashEntry* stored = hash_lookup(transposition_table, key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(entry_value(*stored), -MATE_VALUE);
    EXPECT_EQ(entry_bound(*stored), HASH_UPPER_BOUND);
    EXPECT_EQ(entry_depth(*stored), 6);
    EXPECT_EQ(entry_move(*stored), MOVE_NONE);
    EXPECT_EQ(entry_static_eval(*stored), NO_VALUE);

    // Stalemate: the draw score of the side to move, a lower bound when it
    // reaches beta.
    DrawValueTable[BLACK] = 5;
    set_position("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    EXPECT_EQ(search_non_pv(board, frame_at_ply(3), 3, 4, 6, false), 5);
    stored = hash_lookup(transposition_table, board.state->position_key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(entry_value(*stored), 5);
    EXPECT_EQ(entry_bound(*stored), HASH_LOWER_BOUND);
}

TEST_F(R5SearchFixture, MateDistanceBoundsReturnAlphaBeforeTheTable) {
    set_position("4k3/8/8/8/8/8/PPP5/4K3 w - - 0 1");
    const HashKey key = board.state->position_key;
    // At ply 11 nothing better than mate in 31988 can be found.
    const Value alpha = MATE_VALUE - 1 - 11;
    EXPECT_EQ(search_non_pv(board, frame_at_ply(11), alpha, alpha + 1, 10, false), alpha);
    EXPECT_EQ(search_pv(board, frame_at_ply(11), alpha + 5, alpha + 50, 10, false), alpha + 5);
    EXPECT_EQ(hash_lookup(transposition_table, key), nullptr);
}

TEST_F(R5SearchFixture, SingularTestOfAForcedMoveReturnsAlpha) {
    // White's only legal move is the king's capture of the checking queen;
    // with it excluded the node has no move and answers alpha.
    set_position("7k/8/8/8/8/8/6q1/7K w - - 0 1");
    SearchFrame* frame = frame_at_ply(4);
    frame->excluded_move = move("h1g2");
    frame->skip_early_pruning = 1;
    EXPECT_EQ(search_non_pv(board, frame, -301, -300, 8, false), -301);
    // Stored under the excluded-move key, not the position's.
    EXPECT_EQ(hash_lookup(transposition_table, board.state->position_key), nullptr);
    EXPECT_NE(hash_lookup(transposition_table, excluded_move_key(board)), nullptr);
}

TEST_F(R5SearchFixture, HaltReturnsZeroAndTheRootKeepsItsScores) {
    set_position("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    root_entries.clear();
    LegalMoveArray legal(board);
    for (const ScoredMove& m : legal) root_entries.emplace_back(Move(m.move));
    line_index = 0;
    line_count = 1;
    // A full search finds the mate in one and reads its one-move line.
    Value v = 0;
    for (int depth = 1; depth <= 3; ++depth) {
        for (RootEntry& e : root_entries) e.previous_score = e.score;
        v = search_root(board, root(), -INFINITE_VALUE, INFINITE_VALUE, depth * ONE_PLY, false);
        sort_root_entries(root_entries, 0, root_entries.size());
    }
    EXPECT_EQ(v, MATE_VALUE - 2);
    EXPECT_EQ(move_text(root_entries[0].line[0], false), "d1d8");
    EXPECT_EQ(root_entries[0].line, (std::vector<Move>{root_entries[0].line[0], MOVE_NONE}));

    // Halted: every node answers 0 and the root entries stay as they were.
    const Value before = root_entries[0].score;
    set_flag(stop_flags.halt, true);
    EXPECT_EQ(search_root(board, root(), -INFINITE_VALUE, INFINITE_VALUE, 8, false), 0);
    EXPECT_EQ(search_non_pv(board, frame_at_ply(2), -5, -4, 8, false), 0);
    EXPECT_EQ(root_entries[0].score, before);
}
