// Release 5's search threads: the split depth in half plies, the pool grown
// and shrunk by "Threads" up to 128, helpers above pool index 63 joining a
// real split through the upper word of the helper mask, and sessions
// through quarnel-5 with 1, 4, 8 and 128 threads (legal moves, equal mates,
// many short searches, the pool changed between searches, quit and node
// limits, the benchmark), and a thread the system refuses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/board.h"
#include "eval/root_color.h"
#include "protocol/benchmark.h"
#include "protocol/move_text.h"
#include "protocol/uci.h"
#include "search/search_state.h"
#include "search/split.h"
#include "search/threads.h"
#include "tests/address_space_cap.h"
#include "tests/engine_process.h"
#include "tests/engine_state.h"
#include "tests/go_session_checks.h"
#include "tests/output_capture.h"
#include "tests/session_support.h"

namespace {

// ---------------------------------------------------------------------------
// The pool inside the test binary
// ---------------------------------------------------------------------------

class R5ThreadPool : public EngineStateSuite {};

TEST_F(R5ThreadPool, MinSplitDepthCountsHalfPlies) {
    struct Case {
        int threads;
        int option;  // "Min Split Depth", plies
        Depth expected;
    } cases[] = {
        {1, 0, 8}, {7, 0, 8}, {8, 0, 14}, {12, 0, 14}, {4, 5, 10}, {8, 5, 10}, {2, 1, 2}, {9, 12, 24}, {1, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, option " << c.option);
        set_option("Min Split Depth", std::to_string(c.option));
        set_option("Threads", std::to_string(c.threads));
        EXPECT_EQ(ThreadPool.min_split_depth, c.expected);
        EXPECT_EQ(int(ThreadPool.threads.size()), c.threads);
    }
    set_option("Min Split Depth", "0");
    set_option("Threads", "1");
}

TEST_F(R5ThreadPool, ThreadsGrowAndShrinkAtTheEnd) {
    for (int count : {3, 128, 65, 1, 2}) {
        SCOPED_TRACE(count);
        set_option("Threads", std::to_string(count));
        ASSERT_EQ(int(ThreadPool.threads.size()), count);
        for (int i = 0; i < count; ++i) {
            const SearchThread* t = ThreadPool.threads[std::size_t(i)];
            EXPECT_EQ(t->pool_index, i);
            EXPECT_FALSE(t->searching.load()) << i;
            EXPECT_EQ(t->split_count.load(), 0) << i;
        }
        EXPECT_EQ(ThreadPool.threads[0], main_search_thread(ThreadPool));
    }
    // Out of range: refused, the pool stays.
    set_option("Threads", "129");
    set_option("Threads", "0");
    EXPECT_EQ(ThreadPool.threads.size(), 2u);
    set_option("Threads", "1");
}

// A split enlists every idle thread that can help, so with 128 threads the
// first split of a search already reaches the upper half of the pool. A
// watcher reads, while the search runs, what the threads above index 63
// do: they are seen working at a split record, and some record holds their
// bits in the upper word of its helper mask.
TEST_F(R5ThreadPool, HelpersAboveIndex63JoinSplits) {
    set_option("Min Split Depth", "4");
    set_option("Threads", "128");
    ASSERT_EQ(ThreadPool.threads.size(), 128u);
    hash_clear(transposition_table);

    Board board;
    set_from_fen(board, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false,
                 main_search_thread(ThreadPool));
    SearchLimits limits;
    limits.depth = 11;
    SetupStackHolder no_stack;

    std::atomic<bool> done{false};
    bool high_thread_searching = false;
    bool high_mask_bit = false;
    std::thread watcher([&] {
        while (!done.load() && !(high_thread_searching && high_mask_bit)) {
            for (std::size_t i = 64; i < ThreadPool.threads.size(); ++i)
                if (ThreadPool.threads[i]->searching.load(std::memory_order_relaxed)) high_thread_searching = true;
            for (const SearchThread* owner : ThreadPool.threads)
                for (const SplitRecord& record : owner->split_records)
                    if (record.helper_mask.words[1].load(std::memory_order_relaxed) != 0) high_mask_bit = true;
        }
    });
    std::string output;
    {
        CapturedOutput captured;
        start_search(ThreadPool, board, limits, no_stack);
        wait_search_finished(ThreadPool);
        output = captured.text();
    }
    done = true;
    watcher.join();

    EXPECT_TRUE(high_thread_searching);
    EXPECT_TRUE(high_mask_bit);
    EXPECT_NE(output.find("info depth 11 "), std::string::npos) << output;
    EXPECT_NE(output.find("bestmove "), std::string::npos);
    // Every thread is idle again and every record empty.
    for (const SearchThread* t : ThreadPool.threads) {
        EXPECT_FALSE(t->searching.load()) << t->pool_index;
        EXPECT_EQ(t->split_count.load(), 0) << t->pool_index;
        for (const SplitRecord& record : t->split_records) EXPECT_TRUE(record.helper_mask.empty());
    }
    set_option("Threads", "1");
    set_option("Min Split Depth", "0");
}

// King safety weighs the root side's king with the own table: every search
// start names the side to move at its root, whichever colour that is.
TEST_F(R5ThreadPool, SearchStartSetsTheRootColour) {
    for (const char* fen : {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
                            "4k3/8/8/8/8/8/8/4K2R b K - 0 1"}) {
        SCOPED_TRACE(fen);
        Board board;
        set_from_fen(board, fen, false, main_search_thread(ThreadPool));
        root_color = ~board.side_to_move;
        SearchLimits limits;
        limits.depth = 1;
        SetupStackHolder no_stack;
        {
            CapturedOutput captured;
            start_search(ThreadPool, board, limits, no_stack);
            wait_search_finished(ThreadPool);
        }
        EXPECT_EQ(root_color.load(), board.side_to_move);
    }
}

// A search thread needs its caches and an operating-system thread; when the
// system has room for neither, the process ends with the message and exit
// code 1, whichever of the two is refused first.
TEST(R5ThreadStart, AThreadTheSystemRefusesEndsTheProcessWithExitCodeOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto refuse_threads = [] {
        ensure_engine_tables();
        cap_address_space_at_current_use();
        for (int index = 7; index < MAX_POOL_THREADS; ++index) spawn_search_thread(index);
        std::fprintf(stderr, "threads started\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(refuse_threads(), testing::ExitedWithCode(1), "Failed to create thread number 7\n");
#endif
}

// ---------------------------------------------------------------------------
// Sessions through quarnel-5
// ---------------------------------------------------------------------------

// Release 5's lines: its "info depth" fields, " ponder " only with a
// second move, "info nodes N time T" before every "bestmove".
const GoChecks& go_checks() {
    static const GoChecks checks(GoForm{{"depth", "seldepth", "score", "nodes", "nps", "time", "multipv", "pv"},
                                        false, NodesLine::ALWAYS, ensure_engine_tables});
    return checks;
}

std::vector<std::string> bestmove_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    for (const std::string& line : lines)
        if (starts_with(line, "bestmove")) result.push_back(line);
    return result;
}

// The move of a "bestmove" line is legal in the position.
bool plays_legal_move(const std::string& fen, const std::string& bestmove_line) {
    const std::string move = go_checks().best_move_of({bestmove_line}).move;
    return go_checks().legal_move_of(fen, "", move) != MOVE_NONE;
}

// "mate 2", "cp 31": the score of the last "info depth" line.
std::string last_score(const std::vector<std::string>& lines) {
    const std::vector<InfoLine> infos = go_checks().info_lines(lines);
    return infos.empty() ? std::string() : infos.back().score;
}

TEST(R5ThreadsSession, OneFourEightAnd128ThreadsPlayLegalMoves) {
    Session session;
    for (int threads : {1, 4, 8, 128}) {
        session.send("setoption name Threads value " + std::to_string(threads) + "\n");
        for (int i = 0; i < BENCHMARK_POSITION_COUNT; i += 3) {
            SCOPED_TRACE(testing::Message() << threads << " threads: " << BENCHMARK_POSITIONS[i]);
            const std::vector<std::string> lines =
                session.until_bestmove(std::string("position fen ") + BENCHMARK_POSITIONS[i] + "\ngo depth 8\n", 60000);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(bestmove_lines(lines).size(), 1u);
            EXPECT_NE(last_score(lines), "");
            EXPECT_TRUE(plays_legal_move(BENCHMARK_POSITIONS[i], lines.back())) << lines.back();
        }
    }
    EXPECT_EQ(session.quit().exit_code, 0);
}

TEST(R5ThreadsSession, MatesAreTheSameWithSeveralThreads) {
    struct Case {
        const char* fen;
        const char* score;
        const char* move;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "mate 1", "d1d8"},
        {"2r3k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", "mate 2", "d2d8"},
        {"2rR2k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", "mate -1", "c8d8"},
    };
    Session session;
    for (int threads : {1, 4, 8, 128}) {
        session.send("setoption name Threads value " + std::to_string(threads) + "\n");
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << threads << " threads: " << c.fen);
            const std::vector<std::string> lines =
                session.until_bestmove(std::string("position fen ") + c.fen + "\ngo depth 12\n", 60000);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(last_score(lines), c.score);
            EXPECT_EQ(go_checks().best_move_of(lines).move, c.move);
        }
    }
    EXPECT_EQ(session.quit().exit_code, 0);
}

// Every "go" ends the search before it (an infinite one is answered when
// the next command needs the threads), so each search answers exactly once.
TEST(R5ThreadsSession, ThreeHundredShortEightThreadSearchesEachAnswerOnce) {
    std::string input = "setoption name Threads value 8\n";
    const int rounds = 300;
    const char* const goes[] = {"go movetime 10\n", "go infinite\nstop\n", "go depth 4\n", "go nodes 3000\n",
                                "go wtime 200 btime 200\n"};
    for (int i = 0; i < rounds; ++i) {
        input += std::string("position fen ") + BENCHMARK_POSITIONS[i % BENCHMARK_POSITION_COUNT] + "\n";
        input += goes[i % 5];
    }
    input += "isready\n";
    EngineProcess engine;
    engine.send(input);
    ASSERT_TRUE(engine.wait_for_line("readyok", 120000));
    EngineResult result = engine.finish(10000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    const std::vector<std::string> answers = bestmove_lines(result.out_lines());
    ASSERT_EQ(int(answers.size()), rounds);
    for (int i = 0; i < rounds; ++i)
        EXPECT_TRUE(plays_legal_move(BENCHMARK_POSITIONS[i % BENCHMARK_POSITION_COUNT], answers[std::size_t(i)]))
            << i << ": " << answers[std::size_t(i)];
}

TEST(R5ThreadsSession, ThreadsChangedBetweenSearches) {
    std::string input;
    int searches = 0;
    for (int threads : {1, 8, 3, 128, 2, 64, 1, 5}) {
        input += "setoption name Threads value " + std::to_string(threads) + "\n";
        input += "position startpos moves e2e4 c7c5\ngo depth 7\n";
        input += "setoption name Min Split Depth value " + std::to_string(threads % 6) + "\ngo movetime 40\n";
        searches += 2;
    }
    EngineProcess engine;
    engine.send(input + "isready\n");
    ASSERT_TRUE(engine.wait_for_line("readyok", 120000));
    const auto start = SessionClock::now();
    engine.send("quit\n");
    EngineResult result = engine.finish(10000);
    EXPECT_LT(ms_since(start), 5000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    const std::vector<std::string> answers = bestmove_lines(result.out_lines());
    ASSERT_EQ(int(answers.size()), searches);
    for (const std::string& answer : answers)
        EXPECT_TRUE(plays_legal_move("rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2", answer))
            << answer;
}

TEST(R5ThreadsSession, QuitDuringA128ThreadSearchAnswersOnceAndExits) {
    Session session;
    session.send("setoption name Threads value 128\nposition startpos\ngo infinite\n");
    ASSERT_FALSE(session.until_line("info depth 8", 60000).empty());
    const auto start = SessionClock::now();
    const EngineResult result = session.quit(10000);
    EXPECT_LT(ms_since(start), 5000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(bestmove_lines(result.out_lines()).size(), 1u);
}

TEST(R5ThreadsSession, NodeLimitWithEightThreadsStopsNearIt) {
    Session session;
    const std::vector<std::string> lines = session.until_bestmove(
        "setoption name Threads value 8\nposition startpos moves d2d4 g8f6 c2c4\ngo nodes 400000\n", 60000);
    ASSERT_FALSE(lines.empty());
    // "info nodes N time T" closes every search.
    uint64_t nodes = 0;
    int64_t time = 0;
    ASSERT_TRUE(GoChecks::closing_nodes_line(lines, nodes, time));
    EXPECT_GT(nodes, 0u);
    EXPECT_LT(nodes, 400000u + 600000u);
    EXPECT_EQ(session.quit().exit_code, 0);
}

// The benchmark hands each position to the pool as "go" does: with four
// threads every position answers once and the nodes of all threads count.
TEST(R5ThreadsSession, BenchWithFourThreadsAnswersEveryPosition) {
    const EngineResult several = run_engine("bench 16 4 8\n", {}, "", 300000);
    ASSERT_EQ(several.exit_code, 0) << several.err;
    EXPECT_GT(bench_nodes_searched(several.err), 0u);
    const std::vector<std::string> answers = bestmove_lines(several.out_lines());
    ASSERT_EQ(int(answers.size()), BENCHMARK_POSITION_COUNT);
    for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i)
        EXPECT_TRUE(plays_legal_move(BENCHMARK_POSITIONS[i], answers[std::size_t(i)])) << answers[std::size_t(i)];
}

}  // namespace
