// Tessel's threads and split points: a split that finds no idle thread,
// the clock's running flag, and end-to-end sessions through quarnel-tessel
// with 1, 4 and 8 threads (legal moves and equal mates), many short
// eight-thread searches, the pool resized between searches, idle threads
// sleeping or polling, and a thread the system refuses to start.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/board.h"
#include "protocol/benchmark_driver.h"
#include "releases/tessel/search/clock_running.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/split.h"
#include "search/r4/threads.h"
#include "tests/go_session_checks.h"
#include "tests/r4/engine_tables.h"
#include "tests/session_support.h"
#include "tests/thread_times_checks.h"

namespace {

// ---------------------------------------------------------------------------
// Split points and the clock, on thread objects whose operating-system
// threads never start
// ---------------------------------------------------------------------------

// With no thread free the split gives the node's values back at once: the
// master neither waits nor searches at the record, and no node is added.
TEST(TesselSplit, ASplitWithoutIdleThreadsReturnsTheNodesValues) {
    ensure_engine_tables();
    auto master = std::make_unique<SearchThread>(0);
    auto busy = std::make_unique<SearchThread>(1);
    master->searching.store(true);
    busy->searching.store(true);
    ASSERT_TRUE(ThreadPool.threads.empty()) << "the test binary runs no pool of its own";
    ThreadPool.threads = {master.get(), busy.get()};

    Board board;
    set_from_fen(board, "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", false, nullptr);
    board.nodes = 777;
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* node = frames + ROOT_FRAME_INDEX;
    node->ply = 1;
    const Move no_counters[2] = {MOVE_NONE, MOVE_NONE};
    MoveOrderer orderer;
    orderer_init_main(orderer, board, MOVE_NONE, 20, HistoryTable, no_counters, node);
    const Move first = orderer_next_move(orderer);

    for (NodeKind kind : {NODE_PV, NODE_NON_PV}) {
        SCOPED_TRACE(kind);
        Value best_value = 35;
        Move best_move = first;
        split_node(master.get(), board, node, 30, kind == NODE_PV ? 200 : 31, &best_value, &best_move, 20, MOVE_NONE,
                   1, &orderer, kind, kind == NODE_NON_PV);
        EXPECT_EQ(best_value, 35);
        EXPECT_EQ(best_move, first);
        EXPECT_EQ(board.nodes, 777u);
        EXPECT_TRUE(master->searching.load());
        EXPECT_EQ(master->split_count.load(), 0);
        EXPECT_EQ(master->active_split.load(), nullptr);
        EXPECT_EQ(master->active_board.load(), &board);
        // The busy thread was left alone.
        EXPECT_EQ(busy->active_split.load(), nullptr);
    }
    // The moves the master did not search are still in its orderer.
    EXPECT_NE(orderer_next_move(orderer), MOVE_NONE);
    ThreadPool.threads.clear();
}

TEST(TesselClock, RunsWhileASearchDeepens) {
    ClockThread clock;
    EXPECT_FALSE(clock_running(clock));
    start_clock(clock);
    EXPECT_TRUE(clock_running(clock));
    // The clock's event was signalled: a wait returns at once.
    {
        std::unique_lock<Lock> guard(clock.lock);
        EXPECT_TRUE(timed_wait(clock.wake_event, clock.lock, 60000));
    }
    stop_clock(clock);
    EXPECT_FALSE(clock_running(clock));
    // No limit check is left running: the check lock is free.
    EXPECT_TRUE(clock.check_lock.try_lock());
    clock.check_lock.unlock();
}

// ---------------------------------------------------------------------------
// Sessions with several threads
// ---------------------------------------------------------------------------

const GoChecks& go_checks() {
    static const GoChecks checks(GoForm{{"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"},
                                        false, NodesLine::ALWAYS, ensure_engine_tables});
    return checks;
}

void expect_one_legal_bestmove(const std::vector<std::string>& lines, const std::string& fen) {
    ASSERT_FALSE(lines.empty()) << "no answer";
    EXPECT_EQ(count_prefix(lines, "bestmove"), 1);
    const BestMove best = go_checks().best_move_of(lines);
    EXPECT_NE(go_checks().legal_move_of(fen, "", best.move), MOVE_NONE) << lines.back();
}

std::string threads_option(int threads) { return "setoption name Threads value " + std::to_string(threads) + "\n"; }

TEST(TesselThreadsSession, LegalMovesAndTheSameMatesWithOneFourAndEightThreads) {
    struct Mate {
        const char* fen;
        const char* go;
        const char* score;
        const char* move;  // nullptr: any mating move
    };
    const Mate mates[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "depth 8", "mate 1", "d1d8"},
        {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", "depth 10", "mate 3", nullptr},
        {"6r1/p3p1rk/1p1pPp1p/q3n2R/4P3/3BR2P/PPP2QP1/7K w - - 0 1", "depth 12", "mate 5", nullptr},
        {"2rR2k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", "depth 8", "mate -1", "c8d8"},
        // Ends by itself once the mate is found.
        {"k7/8/2K5/8/8/8/8/7R w - - 0 1", "mate 2", "mate 2", nullptr},
    };
    for (int threads : {1, 4, 8}) {
        Session session;
        session.send(threads_option(threads));
        for (int i = 0; i < 8; ++i) {
            const std::string fen = BENCHMARK_FEN_TEXTS[i * 3];
            SCOPED_TRACE(std::to_string(threads) + " threads: " + fen);
            expect_one_legal_bestmove(session.until_bestmove("position fen " + fen + "\ngo depth 9\n", 60000), fen);
        }
        for (const Mate& m : mates) {
            SCOPED_TRACE(std::to_string(threads) + " threads: " + m.fen + " go " + m.go);
            const std::vector<std::string> lines =
                session.until_bestmove(std::string("position fen ") + m.fen + "\ngo " + m.go + "\n", 60000);
            expect_one_legal_bestmove(lines, m.fen);
            const std::vector<InfoLine> infos = go_checks().info_lines(lines);
            ASSERT_FALSE(infos.empty());
            EXPECT_EQ(infos.back().score, m.score);
            if (m.move) {
                EXPECT_EQ(go_checks().best_move_of(lines).move, m.move);
            }
        }
        EXPECT_EQ(session.quit().exit_code, 0);
    }
}

TEST(TesselThreadsSession, ThreeHundredShortEightThreadSearchesEachAnswerOnce) {
    constexpr int ROUNDS = 300;
    std::string input = threads_option(8);
    std::vector<std::string> fens;
    for (int i = 0; i < ROUNDS; ++i) {
        fens.push_back(BENCHMARK_FEN_TEXTS[i % 30]);
        input += "position fen " + fens.back() + "\n";
        // "go" waits for the previous search's answer first, so each search
        // is answered before the next one starts.
        const char* const go[] = {"go movetime 15\n", "go infinite\nstop\n", "go depth 4\n"};
        input += go[i % 3];
    }
    Session session;
    session.send(input + "isready\n");
    ASSERT_FALSE(session.until_line("readyok", 180000).empty()) << "no readyok";
    // "readyok" may come before the last answer; "quit" waits for it.
    const EngineResult result = session.quit(10000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    const std::vector<std::string> all = result.out_lines();
    int answers = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!starts_with(all[i], "bestmove")) continue;
        // Each answer closes its own search with the nodes line.
        EXPECT_TRUE(i > 0 && starts_with(all[i - 1], "info nodes ")) << i;
        if (answers < ROUNDS) {
            const BestMove best = go_checks().best_move_of({all[i]});
            EXPECT_NE(go_checks().legal_move_of(fens[std::size_t(answers)], "", best.move), MOVE_NONE)
                << "search " << answers << ": " << all[i];
        }
        ++answers;
    }
    EXPECT_EQ(answers, ROUNDS);
}

TEST(TesselThreadsSession, ThePoolGrowsAndShrinksBetweenSearches) {
    Session session;
    const std::string fen = BENCHMARK_FEN_TEXTS[5];
    for (int threads : {1, 8, 3, 1, 64, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        expect_one_legal_bestmove(
            session.until_bestmove(threads_option(threads) + "position fen " + fen + "\ngo depth 8\n", 60000), fen);
    }
    const auto start = SessionClock::now();
    const EngineResult result = session.quit(10000);
    EXPECT_LT(ms_since(start), 5000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
}

TEST(TesselThreadsSession, IdleThreadsSleepingOrPollingNeverHang) {
    Session session;
    session.send(threads_option(8));
    const std::string fen = BENCHMARK_FEN_TEXTS[1];
    for (const char* sleep : {"true", "false"}) {
        for (int cap : {2, 8}) {
            for (int split_depth : {0, 4}) {
                SCOPED_TRACE(std::string("sleep ") + sleep + ", cap " + std::to_string(cap) + ", split depth " +
                             std::to_string(split_depth));
                expect_one_legal_bestmove(
                    session.until_bestmove(std::string("setoption name Idle Threads Sleep value ") + sleep +
                                               "\nsetoption name Max Threads per Split Point value " +
                                               std::to_string(cap) + "\nsetoption name Min Split Depth value " +
                                               std::to_string(split_depth) + "\nposition fen " + fen +
                                               "\ngo depth 10\n",
                                           60000),
                    fen);
                // And a search cut short by "stop".
                session.send("go infinite\n");
                session.pause(40);
                expect_one_legal_bestmove(session.until_bestmove("stop\n", 30000), fen);
            }
        }
    }
    const EngineResult result = session.quit(10000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
}

// The stacks are made huge and the address space is capped so that the
// clock and main threads fit and the first helper does not.
TEST(TesselThreadsSession, AThreadTheSystemRefusesEndsTheProgram) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the cap allows";
#else
    // The shell may only raise the stack limit up to its hard limit.
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    if (stack.rlim_max != RLIM_INFINITY && stack.rlim_max < rlim_t(1) << 30)
        GTEST_SKIP() << "the stack limit cannot be raised to 1 GB";
    EngineProcess engine({"-c", std::string("ulimit -s 1048576 && ulimit -v 2621440 && exec ") + QUARNEL_PROGRAM},
                         "", "/bin/sh");
    engine.send("isready\n" + threads_option(2) + "isready\n");
    const EngineResult result = engine.finish(30000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(count_prefix(result.out_lines(), "readyok"), 1) << result.out;
    EXPECT_EQ(result.err_lines(), std::vector<std::string>{"Failed to create thread number 1"}) << result.err;
#endif
}

// A build that counts thread times reports every thread of an eight-thread
// bench at exit and counts each node once, by the thread that searched it,
// through the folds of nested splits; a plain build reports nothing.
TEST(TesselThreadTimes, TheReportAtExitHasEveryThreadAndEveryNodeOnce) {
    const EngineResult result = run_engine("", {"bench", "16", "8", "10"}, "", 120000);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    expect_thread_times_report(result, 8);
}

}  // namespace
