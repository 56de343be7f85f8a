// Release 3's threads: every thread object runs its own system thread from
// its construction to its deletion, the pool options size the pool and set
// the split depth (doubled, no special value) and the helper cap, a split
// with nobody free changes nothing, and end-to-end sessions through
// quarnel-3 that grow and shrink the pool between searches and quit in the
// middle of an eight-thread search.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "protocol/r4/uci.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"
#include "search/r4/split.h"
#include "search/r4/threads.h"
#include "search/search_handover.h"
#include "tests/r4/engine_tables.h"
#include "tests/session_support.h"
#include "tests/thread_times_checks.h"

namespace {

const char* const START_POSITION = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

void ensure_options() {
    ensure_engine_tables();
    if (Options.entries.empty()) register_options(Options);
}

// ---------------------------------------------------------------------------
// Thread objects
// ---------------------------------------------------------------------------

TEST(R3ThreadObjects, EachKindRunsItsSystemThreadFromConstructionToDeletion) {
    ensure_options();
    ASSERT_TRUE(ThreadPool.threads.empty());
    // Built while the pool's list holds `listed` entries: that is the index.
    std::vector<std::unique_ptr<SearchThread>> listed;
    for (int i = 0; i < 3; ++i) {
        listed.push_back(std::make_unique<SearchThread>(i));
        ThreadPool.threads.push_back(listed.back().get());
    }

    {
        SCOPED_TRACE("main search thread");
        auto* main = new MainSearchThread();
        EXPECT_TRUE(main->native_handle.joinable());
        EXPECT_EQ(main->pool_index, 3);
        // Its loop runs: it clears the thinking flag it was built with and
        // signals the pool event.
        wait_until_idle(main, main->thinking, ThreadPool.pool_event);
        EXPECT_FALSE(main->thinking.load());
        delete main;  // returns only once the loop has ended
    }
    {
        SCOPED_TRACE("clock thread");
        auto* clock = new ClockThread();
        EXPECT_TRUE(clock->native_handle.joinable());
        EXPECT_EQ(clock->period.load(), 0);
        delete clock;
    }
    {
        SCOPED_TRACE("helper, sleeping and polling");
        for (bool sleeping : {true, false}) {
            ThreadPool.sleep_while_idle.store(sleeping);
            auto* helper = new SearchThread();
            EXPECT_TRUE(helper->native_handle.joinable());
            EXPECT_EQ(helper->pool_index, 3);
            EXPECT_FALSE(helper->searching.load());
            delete helper;
        }
        ThreadPool.sleep_while_idle.store(true);
    }
    {
        SCOPED_TRACE("an owner of caches runs no thread");
        SearchThread owner(7);
        EXPECT_FALSE(owner.native_handle.joinable());
        EXPECT_EQ(owner.pool_index, 7);
    }
    ThreadPool.threads.clear();
}

// ---------------------------------------------------------------------------
// The pool and its options
// ---------------------------------------------------------------------------

TEST(R3ThreadPool, OptionsSizeThePoolAndSetSplitDepthAndCap) {
    ensure_options();
    ASSERT_TRUE(ThreadPool.threads.empty());
    // Set without its change action: the pool does not exist yet.
    Options["Threads"].current_value = "2";
    init_thread_pool(ThreadPool);
    ASSERT_NE(ThreadPool.clock_thread, nullptr);
    ASSERT_EQ(ThreadPool.threads.size(), 2u);
    SearchThread* const main = ThreadPool.threads[0];
    EXPECT_NE(dynamic_cast<MainSearchThread*>(main), nullptr);

    struct Case {
        const char* threads;
        const char* min_split_depth;  // plies
        const char* per_split;
        int expected_threads;
        Depth expected_split_depth;   // half plies
    };
    const Case cases[] = {
        {"8", "4", "4", 8, 8},    // the smallest depth the option allows
        {"3", "7", "8", 3, 14},   // shrunk from the end
        {"1", "12", "5", 1, 24},
        {"64", "5", "6", 64, 10}, // the helper mask's limit
        {"4", "4", "4", 4, 8},    // no special value with many threads either
    };
    std::vector<SearchThread*> before = ThreadPool.threads;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Threads ") + c.threads + " Min Split Depth " + c.min_split_depth);
        assign_option_value(Options["Min Split Depth"], c.min_split_depth);
        assign_option_value(Options["Max Threads per Split Point"], c.per_split);
        assign_option_value(Options["Threads"], c.threads);
        EXPECT_EQ(ThreadPool.min_split_depth, c.expected_split_depth);
        EXPECT_EQ(ThreadPool.max_threads_per_split, std::stoi(c.per_split));
        ASSERT_EQ(int(ThreadPool.threads.size()), c.expected_threads);
        EXPECT_EQ(ThreadPool.threads[0], main);
        for (int i = 0; i < c.expected_threads; ++i) {
            EXPECT_EQ(ThreadPool.threads[std::size_t(i)]->pool_index, i);
            EXPECT_TRUE(ThreadPool.threads[std::size_t(i)]->native_handle.joinable()) << i;
            // The threads kept are the same objects, in their places.
            if (i < int(before.size())) {
                EXPECT_EQ(ThreadPool.threads[std::size_t(i)], before[std::size_t(i)]) << i;
            }
        }
        before = ThreadPool.threads;
    }

    shut_down_pool(ThreadPool);
    EXPECT_EQ(ThreadPool.clock_thread, nullptr);
    EXPECT_TRUE(ThreadPool.threads.empty());
}

// ---------------------------------------------------------------------------
// Split points
// ---------------------------------------------------------------------------

// A pool of cache owners with the given states: '.' idle, 'S' searching.
struct HelperPool {
    explicit HelperPool(const std::string& states) {
        ensure_engine_tables();
        for (int i = 0; i < int(states.size()); ++i) {
            owned.push_back(std::make_unique<SearchThread>(i));
            owned.back()->searching.store(i == 0 || states[std::size_t(i)] == 'S');
            pool.threads.push_back(owned.back().get());
        }
        record.helper_mask.store(1);
    }

    int enlist(int cap) {
        pool.max_threads_per_split = cap;
        std::lock_guard<Lock> pool_guard(pool.pool_lock);
        std::lock_guard<Lock> record_guard(record.lock);
        return enlist_helpers(pool, pool.threads[0], record);
    }

    std::vector<std::unique_ptr<SearchThread>> owned;
    SearchThreadPool pool;
    SplitRecord record;
};

TEST(R3SplitHelpers, TheCapCountsTheMasterAndTakesTheLowestIdleThreads) {
    struct Case {
        const char* states;
        int cap;
        uint64_t expected_mask;
    };
    const Case cases[] = {
        {"S.......", 4, 0b1111},      // master and three helpers, more idle
        {"S.......", 8, 0b11111111},  // every thread
        {"SS.S.S..", 4, 0b01010101},  // busy threads passed over, the last idle one left out
        {"SSSS", 8, 0b1},             // nobody free
        {"S", 4, 0b1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.states) + " cap " + std::to_string(c.cap));
        HelperPool f(c.states);
        const int here = f.enlist(c.cap);
        EXPECT_EQ(f.record.helper_mask.load(), c.expected_mask);
        EXPECT_EQ(here, std::popcount(c.expected_mask));
        for (int i = 1; i < int(f.owned.size()); ++i)
            EXPECT_EQ(f.owned[std::size_t(i)]->active_split.load() == &f.record, ((c.expected_mask >> i) & 1) != 0)
                << i;
    }
}

// With no thread free the master's values come back unchanged, no node is
// added and the master is back at its own level, searching.
TEST(R3SplitHelpers, ASplitWithNobodyFreeChangesNothing) {
    ensure_engine_tables();
    auto master = std::make_unique<SearchThread>(0);
    auto busy = std::make_unique<SearchThread>(1);
    master->searching.store(true);
    busy->searching.store(true);
    ThreadPool.threads = {master.get(), busy.get()};
    ThreadPool.max_threads_per_split = 5;

    Board board;
    set_from_fen(board, START_POSITION, false, master.get());
    board.nodes = 123;
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* const frame = frames + ROOT_FRAME_INDEX;
    frame->ply = 2;
    MoveOrderer orderer;
    orderer_init_main(orderer, board, MOVE_NONE, 10, HistoryTable, frame, 51);
    const Move best_before = parse_move_text(board, "e2e4");
    Value best_value = 40;
    Move best_move = best_before;

    split_node(master.get(), board, frame, 20, 51, &best_value, &best_move, 10, MOVE_NONE, 3, &orderer,
               NODE_NON_PV);

    EXPECT_EQ(best_value, 40);
    EXPECT_EQ(best_move, best_before);
    EXPECT_EQ(board.nodes, 123u);
    EXPECT_EQ(master->split_count.load(), 0);
    EXPECT_EQ(master->active_split.load(), nullptr);
    EXPECT_EQ(master->active_board.load(), &board);
    EXPECT_TRUE(master->searching.load());
    // The moves stay in the orderer for the node's own loop.
    EXPECT_NE(orderer_next_move(orderer), MOVE_NONE);
    ThreadPool.threads.clear();
}

// ---------------------------------------------------------------------------
// Sessions
// ---------------------------------------------------------------------------

bool plays_legal_start_move(const std::string& bestmove_line) {
    std::istringstream words(bestmove_line);
    std::string word, move;
    words >> word >> move;
    Board board;
    set_from_fen(board, START_POSITION, false, nullptr);
    return word == "bestmove" && parse_move_text(board, move) != MOVE_NONE;
}

TEST(R3ThreadsSession, GrowingAndShrinkingThePoolBetweenSearchesThenQuit) {
    ensure_engine_tables();
    for (const char* sleeping : {"true", "false"}) {
        SCOPED_TRACE(std::string("Use Sleeping Threads ") + sleeping);
        Session session;
        session.send(std::string("setoption name Use Sleeping Threads value ") + sleeping +
                     "\nsetoption name Min Split Depth value 4\n");
        for (int threads : {1, 8, 3, 1, 64, 2}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            const std::vector<std::string> lines = session.until_bestmove(
                "setoption name Threads value " + std::to_string(threads) + "\nposition startpos\ngo depth 8\n",
                30000);
            ASSERT_FALSE(lines.empty()) << "no answer";
            EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
            EXPECT_TRUE(plays_legal_start_move(lines.back())) << lines.back();
        }
        const EngineResult result = session.quit(10000);
        ASSERT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_code, 0);
    }
}

TEST(R3ThreadsSession, QuitDuringAnEightThreadSearchAnswersOnceAndExits) {
    ensure_engine_tables();
    for (const char* sleeping : {"true", "false"}) {
        SCOPED_TRACE(std::string("Use Sleeping Threads ") + sleeping);
        Session session;
        session.send(std::string("setoption name Threads value 8\nsetoption name Min Split Depth value 4\n") +
                     "setoption name Use Sleeping Threads value " + sleeping + "\nposition startpos\ngo infinite\n");
        ASSERT_FALSE(session.until_line("info depth 9", 30000).empty());
        const auto start = SessionClock::now();
        const EngineResult result = session.quit(10000);
        EXPECT_LT(ms_since(start), 5000);
        ASSERT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_code, 0);
        const std::vector<std::string> lines = result.out_lines();
        EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
        if (!lines.empty()) {
            EXPECT_TRUE(plays_legal_start_move(lines.back())) << lines.back();
        }
    }
}

// A build that counts thread times reports every thread of an eight-thread
// bench at exit and counts each node once, by the thread that searched it,
// through the folds of nested splits; a plain build reports nothing.
TEST(R3ThreadTimes, TheReportAtExitHasEveryThreadAndEveryNodeOnce) {
    const EngineResult result = run_engine("", {"bench", "16", "8", "10"}, "", 120000);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    expect_thread_times_report(result, 8);
}

}  // namespace
