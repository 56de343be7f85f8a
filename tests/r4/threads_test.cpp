// Release 4's parallel search: the move loops at a split point on a record
// built by hand (the excluded move, halts, futile moves), the enlisting of
// helpers with its cap per split point, and end-to-end sessions through
// quarnel-4 with several threads (legal moves and equal mates, many short
// searches, growing and shrinking the pool, quit, node limits, and every
// combination of the idle, cap and split-depth options).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "core/r4/scales.h"
#include "protocol/coordinate_text.h"
#include "protocol/r4/benchmark.h"
#include "search/r4/hash_table.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"
#include "search/r4/split.h"
#include "search/r4/threads.h"
#include "search/split_steps.h"
#include "tests/r4/engine_tables.h"
#include "tests/r4/search_support.h"
#include "tests/session_support.h"
#include "tests/thread_times_checks.h"

namespace {

// ---------------------------------------------------------------------------
// Move loops at a split point
// ---------------------------------------------------------------------------

// A board and frames for one split node, and a record of that node as
// split_node fills it, with an orderer of its own over every move.
class R4SplitLoopTest : public R4SearchFixture {
protected:
    // The node at `fen`, searched `depth` half plies deep in the window
    // (alpha, beta) after the master has searched one move; `excluded` is
    // the text of the move the node's frame leaves out, or empty.
    void split_at(const std::string& fen, NodeKind kind, Value alpha, Value beta, Depth depth, Value best_value,
                  const std::string& excluded = "") {
        set_position(fen);
        for (SearchFrame& f : frames) f = SearchFrame{};
        frame()->ply = 1;
        (frame() - 1)->current_move = MOVE_NULL;
        frame()->static_eval = STATIC_EVAL;
        frame()->eval_margin = EVAL_MARGIN;
        frame()->excluded_move = excluded.empty() ? MOVE_NONE : parse_move_text(board, excluded);
        const Move no_counters[2] = {MOVE_NONE, MOVE_NONE};
        orderer_init_main(orderer, board, MOVE_NONE, depth, HistoryTable, no_counters, frame());
        fill_split_record(record, owner(), board, frame(), alpha, beta, best_value, MOVE_NONE, depth, 1,
                          &orderer, kind, false);
        record.threat_move = MOVE_NONE;
        record.helper_mask.store(1);
        frame()->split_record = &record;
    }

    // Runs the loop of the record's kind as a thread at the record does.
    void run_loop() {
        std::lock_guard<Lock> guard(record.lock);
        const Value alpha = record.alpha.load();
        if (record.node_kind == NODE_PV)
            search_pv_at_split(board, frame(), alpha, record.beta, record.depth, false);
        else
            search_non_pv_at_split(board, frame(), alpha, record.beta, record.depth, false);
    }

    SearchFrame* frame() { return frames + ROOT_FRAME_INDEX; }

    static constexpr Value STATIC_EVAL = 100;
    static constexpr Value EVAL_MARGIN = 20;

    SearchFrame frames[SEARCH_FRAME_COUNT];
    MoveOrderer orderer;
    SplitRecord record;
};

// The singular test re-enters a node with the tested move excluded, and its
// search may split: the threads at the split leave that move out too, before
// it is counted. A halt ends the loop after one move, whose result does not
// reach the record.
TEST_F(R4SplitLoopTest, ExcludedMoveIsNeverCountedOrSearchedAndAHaltReportsNothing) {
    // Ra8 mates; no other move comes near alpha.
    const std::string fen = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1";
    constexpr Value ALPHA = 5000;
    struct Case {
        NodeKind kind;
        bool exclude_mate;
        bool halted;
    };
    const Case cases[] = {
        {NODE_NON_PV, true, false}, {NODE_PV, true, false},
        {NODE_NON_PV, false, false}, {NODE_PV, false, false},  // the same loops find the mate when it is allowed
        {NODE_NON_PV, false, true}, {NODE_PV, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " excluded " << c.exclude_mate << " halted "
                                        << c.halted);
        hash_clear(transposition_table);
        clear_stop_flags(stop_flags);
        split_at(fen, c.kind, ALPHA, ALPHA + 1, 2, -INFINITE_VALUE, c.exclude_mate ? "a1a8" : "");
        const Move mate = parse_move_text(board, "a1a8");
        ASSERT_NE(mate, MOVE_NONE);
        const int legal_moves = int(LegalMoveArray(board).size());
        if (c.halted) set_flag(stop_flags.halt, true);

        run_loop();

        if (c.halted) {
            // One move taken and searched, nothing of it recorded.
            EXPECT_EQ(record.move_count, 2);
            EXPECT_EQ(record.best_value, -INFINITE_VALUE);
            EXPECT_EQ(record.best_move, MOVE_NONE);
            EXPECT_FALSE(record.cut_off.load());
        } else if (c.exclude_mate) {
            EXPECT_FALSE(record.cut_off.load());
            EXPECT_NE(record.best_move, mate);
            EXPECT_LT(record.best_value, ALPHA);
            // Every other legal move was handed out and counted once.
            EXPECT_EQ(record.move_count, 1 + legal_moves - 1);
        } else {
            EXPECT_TRUE(record.cut_off.load());
            EXPECT_EQ(record.best_move, mate);
            EXPECT_GE(record.best_value, MATE_BOUND);
        }
    }
}

// In a zero-window split node every quiet move here is left out: the first
// ones as futile, which raises the record's best value to the best futility
// value, the later ones by the move count. None is searched.
TEST_F(R4SplitLoopTest, FutileMovesRaiseTheRecordsBestValueWithoutASearch) {
    // Only quiet moves, none of them a check: Kb2, Ka2, Na3, Nc3, Nd2.
    const std::string fen = "7k/8/8/8/8/8/8/KN6 w - - 0 1";
    split_at(fen, NODE_NON_PV, 999, 1000, 2, -20000);
    const uint64_t nodes_before = board.nodes;
    run_loop();
    // The first move handed out is number 2: the best futility value.
    EXPECT_EQ(record.best_value, STATIC_EVAL + EVAL_MARGIN + futility_margin(0, 2));
    EXPECT_EQ(record.best_move, MOVE_NONE);
    EXPECT_EQ(record.move_count, 1 + 5);
    EXPECT_FALSE(record.cut_off.load());
    EXPECT_EQ(board.nodes, nodes_before);
}

// ---------------------------------------------------------------------------
// Enlisting helpers
// ---------------------------------------------------------------------------

// A pool of thread objects whose operating-system threads never start: each
// thread is in the state its letter gives, and position 0 is the master.
struct PoolFixture {
    SearchThreadPool pool;
    std::vector<std::unique_ptr<SearchThread>> owned;
    SplitRecord record;

    // '.' idle; 'S' searching; 'W' waiting at its own record where the
    // master works; 'O' waiting at its own record where the master does not.
    explicit PoolFixture(const std::string& states) {
        // A thread builds its endgame registry from the key tables.
        ensure_engine_tables();
        for (int i = 0; i < int(states.size()); ++i) {
            owned.push_back(std::make_unique<SearchThread>(i));
            SearchThread* t = owned.back().get();
            pool.threads.push_back(t);
            const char s = i == 0 ? 'S' : states[std::size_t(i)];
            t->searching.store(s == 'S');
            if (s == 'W' || s == 'O') {
                t->split_count.store(1);
                t->split_records[0].helper_mask.store((uint64_t(1) << i) | (s == 'W' ? 1 : 0));
            }
        }
        record.helper_mask.store(1);
    }

    int enlist(int cap) {
        pool.max_threads_per_split = cap;
        std::lock_guard<Lock> pool_guard(pool.pool_lock);
        std::lock_guard<Lock> record_guard(record.lock);
        return enlist_helpers(pool, pool.threads[0], record);
    }
};

TEST(R4SplitHelpers, EnlistsTheLowestIdleThreadsUpToTheCap) {
    struct Case {
        const char* name;
        std::string states;
        int cap;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a cap of 4 takes three helpers, lowest first", "S.......", 4, {1, 2, 3}},
        {"searching threads are passed over", "S.S.S...", 4, {1, 3, 5}},
        {"a cap of 8 with fewer threads free", "S..S..", 8, {1, 2, 4, 5}},
        {"one thread, nobody to enlist", "S", 5, {}},
        {"all busy", "SSSS", 5, {}},
        {"a waiting master helps only threads working for it", "SO.W.O..", 4, {2, 3, 4}},
        {"the cap counts the master", "S.W.....", 5, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolFixture f(c.states);
        const int threads_here = f.enlist(c.cap);
        EXPECT_EQ(threads_here, 1 + int(c.expected.size()));
        uint64_t expected_mask = 1;
        for (int i : c.expected) expected_mask |= uint64_t(1) << i;
        EXPECT_EQ(f.record.helper_mask.load(), expected_mask);
        for (int i = 1; i < int(c.states.size()); ++i) {
            const SearchThread* t = f.pool.threads[std::size_t(i)];
            const bool enlisted = (expected_mask >> i) & 1;
            EXPECT_EQ(t->active_split.load() == &f.record, enlisted) << i;
            if (enlisted) {
                EXPECT_TRUE(t->searching.load()) << i;
            } else if (c.states[std::size_t(i)] == '.') {
                EXPECT_FALSE(t->searching.load()) << i;
            }
        }
    }
}

TEST(R4SplitHelpers, TheLastPoolIndexHasItsBitInTheMask) {
    // 64 threads, only the last one free. The busy positions share one
    // object: the scan only reads their flags.
    ensure_engine_tables();
    PoolFixture f("S.");
    auto busy = std::make_unique<SearchThread>(1);
    busy->searching.store(true);
    auto last = std::make_unique<SearchThread>(MAX_POOL_THREADS - 1);
    f.pool.threads.assign(1, f.owned[0].get());
    for (int i = 1; i < MAX_POOL_THREADS - 1; ++i) f.pool.threads.push_back(busy.get());
    f.pool.threads.push_back(last.get());
    EXPECT_EQ(f.enlist(8), 2);
    EXPECT_EQ(f.record.helper_mask.load(), (uint64_t(1) << 63) | 1);
    EXPECT_EQ(last->active_split.load(), &f.record);
    // A thread at its own record with bit 63 set helps that thread only.
    SearchThread* master = f.owned[0].get();
    master->searching.store(false);
    master->split_count.store(1);
    master->split_records[0].helper_mask.store(uint64_t(1) << 63);
    EXPECT_TRUE(can_assist(master, last.get()));
    EXPECT_FALSE(can_assist(master, busy.get()));
}

// ---------------------------------------------------------------------------
// Sessions with several threads
// ---------------------------------------------------------------------------

std::vector<std::string> lines_with(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> result;
    for (const std::string& line : lines)
        if (starts_with(line, prefix)) result.push_back(line);
    return result;
}

std::string word_after(const std::string& line, const std::string& word, int skip = 0) {
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        if (w != word) continue;
        std::string result;
        for (int i = 0; i <= skip && in >> w; ++i) result += (i ? " " : "") + w;
        return result;
    }
    return "";
}

// The move of a "bestmove" line is legal in the position.
bool plays_legal_move(const std::string& fen, const std::string& bestmove_line) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, fen, false, nullptr);
    return parse_move_text(board, word_after(bestmove_line, "bestmove")) != MOVE_NONE;
}

// The score ("mate 3", "cp 12") of the last "info depth" line.
std::string last_score(const std::vector<std::string>& lines) {
    std::string score;
    for (const std::string& line : lines_with(lines, "info depth "))
        if (line.find(" score ") != std::string::npos) score = word_after(line, "score", 1);
    return score;
}

TEST(R4ThreadsSession, FixedDepthSearchesPlayLegalMoves) {
    Session session;
    for (int threads : {2, 4, 8}) {
        for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i) {
            SCOPED_TRACE(std::to_string(threads) + " threads: " + BENCHMARK_POSITIONS[i]);
            const std::vector<std::string> lines = session.until_bestmove(
                (i == 0 ? "setoption name Threads value " + std::to_string(threads) + "\n" : std::string()) +
                    "position fen " + BENCHMARK_POSITIONS[i] + "\ngo depth 8\n",
                30000);
            ASSERT_FALSE(lines.empty()) << "no answer";
            EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
            EXPECT_TRUE(plays_legal_move(BENCHMARK_POSITIONS[i], lines.back())) << lines.back();
        }
    }
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4ThreadsSession, MatesAreTheSameWithSeveralThreads) {
    struct Case {
        const char* fen;
        const char* score;
    };
    const Case cases[] = {
        {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", "mate 3"},
        {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", "mate 3"},
        {"6r1/p3p1rk/1p1pPp1p/q3n2R/4P3/3BR2P/PPP2QP1/7K w - - 0 1", "mate 5"},
        {"2rR2k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", "mate -1"},
    };
    for (int threads : {1, 2, 4, 8}) {
        Session session;
        session.send("setoption name Threads value " + std::to_string(threads) + "\n");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(threads) + " threads: " + c.fen);
            const std::vector<std::string> lines =
                session.until_bestmove(std::string("position fen ") + c.fen + "\ngo depth 12\n", 30000);
            ASSERT_FALSE(lines.empty()) << "no answer";
            EXPECT_EQ(last_score(lines), c.score);
        }
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

TEST(R4ThreadsSession, ManyShortSearchesWithEightThreadsEachAnswerOnce) {
    std::string input = "setoption name Threads value 8\n";
    const int rounds = 300;
    for (int i = 0; i < rounds; ++i) {
        input += std::string("position fen ") + BENCHMARK_POSITIONS[i % BENCHMARK_POSITION_COUNT] + "\n";
        // "go" ends the previous search first, so each search is answered
        // before the next one starts.
        input += i % 2 == 0 ? "go movetime 20\n" : "go infinite\nstop\n";
    }
    Session session;
    session.send(input + "isready\n");
    ASSERT_FALSE(session.until_line("readyok", 120000).empty()) << "no readyok";
    // "readyok" may come before the last search's answer; "quit" waits for it.
    const EngineResult result = session.quit(10000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    const std::vector<std::string> all = result.out_lines();
    const std::vector<std::string> answers = lines_with(all, "bestmove");
    EXPECT_EQ(int(answers.size()), rounds);
    // Each answer closes its own search: the line before it is the search's
    // "info nodes" line.
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (starts_with(all[i], "bestmove")) {
            EXPECT_TRUE(starts_with(all[i - 1], "info nodes ")) << i;
        }
    }
}

TEST(R4ThreadsSession, GrowingAndShrinkingThePoolBetweenSearchesThenQuit) {
    Session session;
    for (int threads : {1, 8, 3, 1, 64}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const std::vector<std::string> lines = session.until_bestmove(
            "setoption name Threads value " + std::to_string(threads) + "\nposition startpos\ngo depth 7\n", 30000);
        ASSERT_FALSE(lines.empty()) << "no answer";
        EXPECT_TRUE(plays_legal_move(START_FEN, lines.back())) << lines.back();
    }
    const auto start = SessionClock::now();
    const EngineResult result = session.quit(10000);
    EXPECT_LT(ms_since(start), 3000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(R4ThreadsSession, QuitDuringAnEightThreadSearchAnswersOnceAndExits) {
    Session session;
    session.send("setoption name Threads value 8\nposition startpos\ngo infinite\n");
    ASSERT_FALSE(session.until_line("info depth 9", 30000).empty());
    const auto start = SessionClock::now();
    const EngineResult result = session.quit(10000);
    EXPECT_LT(ms_since(start), 3000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(count_prefix(result.out_lines(), "bestmove"), 1);
}

TEST(R4ThreadsSession, NodeLimitWithFourThreadsStopsNearIt) {
    constexpr uint64_t LIMIT = 400000;
    Session session;
    const std::vector<std::string> lines = session.until_bestmove(
        "setoption name Threads value 4\nposition startpos moves d2d4 g8f6 c2c4\ngo nodes " + std::to_string(LIMIT) +
            "\n",
        30000);
    ASSERT_GE(lines.size(), 2u) << "no answer";
    // The closing "info nodes" line counts every thread's nodes; the clock
    // stops the search once its sum reaches the limit, and the sum never
    // counts more than the threads searched.
    const std::string closing = lines[lines.size() - 2];
    ASSERT_TRUE(starts_with(closing, "info nodes ")) << closing;
    const uint64_t nodes = std::stoull(word_after(closing, "nodes"));
    EXPECT_GE(nodes, LIMIT);
    EXPECT_LT(nodes, 2 * LIMIT);
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R4ThreadsSession, EveryIdleCapAndSplitDepthSettingAnswers) {
    // Six threads: the default split depth (four plies) splits often in
    // these searches, a cap of 4 leaves threads free, and 12 plies never
    // splits at these depths.
    Session session;
    session.send("setoption name Threads value 6\n");
    const char* fen = BENCHMARK_POSITIONS[1];
    for (const char* sleep : {"true", "false"}) {
        for (int cap : {4, 8}) {
            for (int split_depth : {0, 12}) {
                const std::string setting = std::string("sleep ") + sleep + ", cap " + std::to_string(cap) +
                                            ", split depth " + std::to_string(split_depth);
                SCOPED_TRACE(setting);
                const std::vector<std::string> lines = session.until_bestmove(
                    std::string("setoption name Idle Threads Sleep value ") + sleep +
                        "\nsetoption name Max Threads per Split Point value " + std::to_string(cap) +
                        "\nsetoption name Min Split Depth value " + std::to_string(split_depth) +
                        "\nposition fen " + fen + "\ngo depth 9\n",
                    30000);
                ASSERT_FALSE(lines.empty()) << "no answer";
                EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
                EXPECT_TRUE(plays_legal_move(fen, lines.back())) << lines.back();
                // And a search cut short by "stop".
                session.send("go infinite\n");
                session.pause(50);
                const std::vector<std::string> stopped = session.until_bestmove("stop\n", 30000);
                ASSERT_FALSE(stopped.empty()) << "no answer to stop";
                EXPECT_TRUE(plays_legal_move(fen, stopped.back())) << stopped.back();
            }
        }
    }
    EXPECT_EQ(session.quit().exit_code, 0);
}

// A build that counts thread times reports every thread of an eight-thread
// bench at exit and counts each node once, by the thread that searched it,
// through the folds of nested splits; a plain build reports nothing.
TEST(R4ThreadTimes, TheReportAtExitHasEveryThreadAndEveryNodeOnce) {
    const EngineResult result = run_engine("", {"bench", "16", "8", "10"}, "", 120000);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    expect_thread_times_report(result, 8);
}

}  // namespace
