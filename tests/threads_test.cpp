// Search threads and the pool: thread objects as cache owners, the helper
// tests of split points, starting and retiring threads, and end-to-end
// sessions with several threads (growing and shrinking the pool, many short
// searches, node limits, the same mates as one thread).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "address_space_cap.h"
#include "board_support.h"
#include "core/attacks.h"
#include "core/make_move.h"
#include "engine_process.h"
#include "protocol/benchmark.h"
#include "protocol/move_text.h"
#include "search/split.h"
#include "search/threads.h"

namespace {

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Thread objects.
// ---------------------------------------------------------------------------

TEST(SearchThreadObject, ConstructsAsACacheOwnerWithoutStartingAThread) {
    ensure_core_tables();
    auto thread = std::make_unique<SearchThread>(5);
    EXPECT_FALSE(thread->native_handle.joinable());
    EXPECT_EQ(thread->pool_index, 5);
    EXPECT_FALSE(thread->searching.load());
    EXPECT_EQ(thread->split_count.load(), 0);
    EXPECT_EQ(thread->active_split.load(), nullptr);
    EXPECT_EQ(thread->active_board.load(), nullptr);
    EXPECT_EQ(thread->deepest_ply.load(), 0);
    EXPECT_FALSE(thread->exit_requested.load());
    for (const SplitRecord& record : thread->split_records) EXPECT_TRUE(record.helper_mask.empty());
    // Caches start empty, so no slot can match a position.
    for (const PawnCacheEntry& entry : thread->pawn_cache) ASSERT_FALSE(entry.filled);
    for (const MaterialCacheEntry& entry : thread->material_cache) ASSERT_FALSE(entry.filled);
    EXPECT_EQ(thread->endgame_registry.value_map.size(), std::size_t(ENDGAME_VALUE_OBJECT_COUNT));
}

TEST(SearchThreadObject, SelectiveDepthOnlyRises) {
    ensure_core_tables();
    auto thread = std::make_unique<SearchThread>();
    const int plies[] = {3, 7, 5, 7, 12, 1};
    const int expected[] = {3, 7, 7, 7, 12, 12};
    for (int i = 0; i < 6; ++i) {
        raise_deepest_ply(thread.get(), plies[i]);
        EXPECT_EQ(thread->deepest_ply.load(), expected[i]);
    }
}

TEST(HelperMask, HoldsEveryPoolIndex) {
    HelperMask mask;
    EXPECT_TRUE(mask.empty());
    const int indices[] = {0, 1, 63, 64, 100, 127};
    for (int index : indices) {
        SCOPED_TRACE(index);
        mask.set(index);
        EXPECT_TRUE(mask.test(index));
        EXPECT_FALSE(mask.empty());
        for (int other : indices) {
            if (other == index) continue;
            EXPECT_FALSE(mask.test(other));
        }
        mask.clear(index);
        EXPECT_TRUE(mask.empty());
    }
    mask.set(3);
    mask.set(70);
    mask.assign_only(127);
    EXPECT_FALSE(mask.test(3));
    EXPECT_FALSE(mask.test(70));
    EXPECT_TRUE(mask.test(127));
}

TEST(SplitHelpers, CanAssistOnlyIdleThreadsOrThoseWorkingForTheMaster) {
    ensure_core_tables();
    auto master = std::make_unique<SearchThread>(0);
    auto helper = std::make_unique<SearchThread>(1);
    auto stranger = std::make_unique<SearchThread>(2);

    // Idle with no record in use: may help anyone.
    EXPECT_TRUE(can_assist(helper.get(), master.get()));
    // Searching: may not.
    helper->searching = true;
    EXPECT_FALSE(can_assist(helper.get(), master.get()));
    helper->searching = false;

    // A thread waiting at its own newest record helps only the threads that
    // work for it there.
    SplitRecord& newest = helper->split_records[1];
    helper->split_count = 2;
    newest.helper_mask.assign_only(helper->pool_index);
    newest.helper_mask.set(master->pool_index);
    EXPECT_TRUE(can_assist(helper.get(), master.get()));
    EXPECT_FALSE(can_assist(helper.get(), stranger.get()));
    // Only the newest record counts.
    helper->split_records[0].helper_mask.set(stranger->pool_index);
    EXPECT_FALSE(can_assist(helper.get(), stranger.get()));
    helper->split_count = 0;
    EXPECT_TRUE(can_assist(helper.get(), stranger.get()));
}

TEST(SplitHelpers, CutOffAnywhereUpTheChainStopsTheSearchBelow) {
    ensure_core_tables();
    auto thread = std::make_unique<SearchThread>(1);
    SplitRecord top, middle, bottom;
    middle.parent = &top;
    bottom.parent = &middle;

    EXPECT_FALSE(split_chain_cut_off(thread.get()));  // no record at all
    thread->active_split = &bottom;
    EXPECT_FALSE(split_chain_cut_off(thread.get()));
    for (SplitRecord* record : {&bottom, &middle, &top}) {
        record->cut_off = true;
        EXPECT_TRUE(split_chain_cut_off(thread.get()));
        record->cut_off = false;
    }
    // A cut-off below the thread's record does not concern it.
    thread->active_split = &middle;
    bottom.cut_off = true;
    EXPECT_FALSE(split_chain_cut_off(thread.get()));
}

// ---------------------------------------------------------------------------
// The moves before the root: the search's state chain must not lead back
// into the command loop's board, which the next "position" rewrites.
// ---------------------------------------------------------------------------

namespace {

// The records from the board's current one back to the end of its chain.
std::vector<const StateRecord*> state_chain(const Board& board) {
    std::vector<const StateRecord*> chain;
    for (const StateRecord* st = board.state; st; st = st->previous) chain.push_back(st);
    return chain;
}

}  // namespace

TEST(SearchHandOver, RootChainOwnsItsStartRecord) {
    ensure_core_tables();
    struct Case {
        const char* moves;
        bool drawn;  // the root repeats an earlier position of the chain
    };
    const Case cases[] = {
        {"", false},
        {"e2e4", false},
        {"e2e4 e7e5 g1f3", false},
        {"g1f3 g8f6 f3g1 f6g8", true},       // repeats the start record itself
        {"e2e4 g8f6 g1f3 f6g8 f3g1", true},  // repeats a record of the stack
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("moves: ") + c.moves);
        Board loop;
        set_from_fen(loop, START_FEN, false, nullptr);
        SetupStack stack;
        std::istringstream words(c.moves);
        for (std::string text; words >> text;) {
            Move m = parse_move_text(loop, text);
            ASSERT_NE(m, MOVE_NONE);
            make_move_checked(loop, m, stack.push());
        }
        const std::size_t played = stack.records.size();
        std::vector<HashKey> keys;
        for (const StateRecord* st : state_chain(loop)) keys.push_back(st->position_key);

        Board root;
        copy_board(root, loop);
        own_start_record(stack, root, loop);

        // The same positions in the same order, none of them the loop's.
        std::vector<const StateRecord*> chain = state_chain(root);
        ASSERT_EQ(chain.size(), keys.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i]->position_key, keys[i]) << i;
            EXPECT_NE(chain[i], &loop.start_state) << i;
        }
        EXPECT_EQ(stack.records.size(), played == 0 ? 0u : played + 1);
        if (played == 0) {
            EXPECT_EQ(root.start_state.previous, nullptr);
        }
        EXPECT_EQ(is_drawn(root), c.drawn);

        // The command loop sets up another position: the search's chain
        // and its repetition test do not change.
        set_from_fen(loop, "4k3/8/8/8/8/8/8/4K3 b - - 0 1", false, nullptr);
        for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i]->position_key, keys[i]) << i;
        EXPECT_EQ(is_drawn(root), c.drawn);
    }
}

TEST(ThreadLifecycle, StartedThreadsRetirePromptly) {
    ensure_core_tables();
    // A helper sleeping in its idle loop and a clock thread sleeping without
    // a limit both wake for the exit request.
    SearchThread* helper = new SearchThread(1);
    start_thread(helper, 1);
    ClockThread* clock = new ClockThread();
    start_thread(clock, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto start = std::chrono::steady_clock::now();
    retire_thread(clock);
    retire_thread(helper);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(ThreadLifecycle, WaitUntilFlagReturnsOnceTheFlagIsSetAndTheThreadWoken) {
    ensure_core_tables();
    auto owner = std::make_unique<ClockThread>();
    std::atomic<bool> flag{false};
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        wait_until_flag(owner.get(), flag);
        returned = true;
    });
    // A wake-up without the flag sends the waiter back to sleep.
    wake_thread(owner.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned);
    flag = true;
    wake_thread(owner.get());
    waiter.join();
    EXPECT_TRUE(returned);
}

TEST(ThreadLifecycle, AThreadTheSystemRefusesEndsTheProcessWithExitCodeOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto refuse_threads = [] {
        // Leave no room for a new thread's stack.
        cap_address_space_at_current_use();
        start_thread(new ClockThread(), 7);
        std::fprintf(stderr, "thread started\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(refuse_threads(), testing::ExitedWithCode(1), "Failed to create thread number 7");
#endif
}

// ---------------------------------------------------------------------------
// End-to-end sessions with several threads.
// ---------------------------------------------------------------------------

namespace {

std::vector<std::string> bestmove_lines(const std::string& out) {
    std::vector<std::string> result;
    for (const std::string& line : lines_of(out))
        if (starts_with(line, "bestmove")) result.push_back(line);
    return result;
}

std::string last_score(const std::string& out) {
    std::string score;
    for (const std::string& line : lines_of(out)) {
        std::size_t at = line.find(" score ");
        if (!starts_with(line, "info depth ") || at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 7));
        std::string kind, number;
        words >> kind >> number;
        score = kind + " " + number;
    }
    return score;
}

// The move of a bestmove line is legal in the position.
bool legal_in(const std::string& fen, const std::string& bestmove_line) {
    ensure_core_tables();
    std::istringstream words(bestmove_line);
    std::string word, move;
    words >> word >> move;
    Board board;
    set_from_fen(board, fen, false, nullptr);
    return parse_move_text(board, move) != MOVE_NONE;
}

}  // namespace

TEST(ThreadPoolSession, FixedDepthSearchesWithSeveralThreadsPlayLegalMoves) {
    std::string input;
    for (int threads : {2, 4, 8}) {
        input += "setoption name Threads value " + std::to_string(threads) + "\n";
        for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i)
            input += std::string("position fen ") + BENCHMARK_POSITIONS[i] + "\ngo depth 7\n";
    }
    EngineProcess engine;
    engine.send(input);
    EngineResult result = engine.finish(60000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);

    // Each "go" ends the search before it, so the answers come in order.
    std::vector<std::string> answers = bestmove_lines(result.out);
    ASSERT_EQ(int(answers.size()), 3 * BENCHMARK_POSITION_COUNT);
    int k = 0;
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i, ++k)
            EXPECT_TRUE(legal_in(BENCHMARK_POSITIONS[i], answers[std::size_t(k)])) << BENCHMARK_POSITIONS[i] << ": "
                                                                              << answers[std::size_t(k)];
}

TEST(ThreadPoolSession, MatesAreTheSameWithSeveralThreads) {
    struct Case {
        const char* fen;
        const char* score;
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "mate 1"},
        {"2r3k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", "mate 2"},
        {"2rR2k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 1", "mate -1"},
    };
    for (int threads : {1, 2, 4, 8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(threads) + " threads: " + c.fen);
            EngineProcess engine;
            engine.send("setoption name Threads value " + std::to_string(threads) + "\nposition fen " + c.fen
                        + "\ngo depth 10\n");
            ASSERT_TRUE(engine.wait_for_line("bestmove", 20000));
            EngineResult result = engine.finish(5000);
            EXPECT_EQ(result.exit_code, 0);
            EXPECT_EQ(last_score(result.out), c.score);
        }
    }
}

TEST(ThreadPoolSession, ManyShortSearchesWithEightThreadsEachAnswerOnce) {
    std::string input = "setoption name Threads value 8\n";
    const int rounds = 200;
    for (int i = 0; i < rounds; ++i) {
        const char* fen = BENCHMARK_POSITIONS[i % BENCHMARK_POSITION_COUNT];
        input += std::string("position fen ") + fen + "\n";
        // "go" ends the previous search first, so an infinite search is
        // answered when the next command needs the threads.
        input += i % 2 == 0 ? "go movetime 20\n" : "go infinite\nstop\n";
    }
    input += "isready\n";
    EngineProcess engine;
    engine.send(input);
    ASSERT_TRUE(engine.wait_for_line("readyok", 30000));
    EngineResult result = engine.finish(5000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(int(bestmove_lines(result.out).size()), rounds);
}

TEST(ThreadPoolSession, GrowingAndShrinkingThePoolBetweenSearches) {
    std::string input;
    for (int threads : {1, 8, 3, 1, 128, 2}) {
        input += "setoption name Threads value " + std::to_string(threads) + "\n";
        input += "position startpos\ngo depth 7\n";
        input += "setoption name Min Split Depth value " + std::to_string(threads % 5) + "\ngo movetime 30\n";
    }
    EngineProcess engine;
    engine.send(input + "isready\n");
    ASSERT_TRUE(engine.wait_for_line("readyok", 30000));
    auto start = std::chrono::steady_clock::now();
    engine.send("quit\n");
    EngineResult result = engine.finish(5000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(bestmove_lines(result.out).size(), 12u);
}

TEST(ThreadPoolSession, NodeLimitWithFourThreadsStopsNearIt) {
    EngineProcess engine;
    engine.send("setoption name Threads value 4\nposition startpos moves d2d4 g8f6 c2c4\ngo nodes 300000\n");
    ASSERT_TRUE(engine.wait_for_line("bestmove", 20000));
    EngineResult result = engine.finish(5000);
    EXPECT_EQ(result.exit_code, 0);
    // The last node count printed: the "info nodes" line when the limit
    // struck inside an iteration, else the last iteration's "info depth"
    // line. It counts the root board, into which finished shares are folded,
    // so it may lag the sum the clock thread saw; it never runs far past the
    // limit.
    uint64_t nodes = 0;
    for (const std::string& line : lines_of(result.out)) {
        if (!starts_with(line, "info ")) continue;
        std::size_t at = line.find(" nodes ");
        if (at != std::string::npos) nodes = std::stoull(line.substr(at + 7));
    }
    ASSERT_GT(nodes, 0u);
    EXPECT_LT(nodes, 300000u + 400000u);
}

TEST(ThreadPoolSession, QuitDuringAnEightThreadSearchExitsPromptly) {
    EngineProcess engine;
    engine.send("setoption name Threads value 8\nposition startpos\ngo infinite\n");
    ASSERT_TRUE(engine.wait_for_line("info depth 5", 10000));
    engine.send("quit\n");
    EngineResult result = engine.finish(3000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(bestmove_lines(result.out).size(), 1u);
}

TEST(ThreadPoolSession, NewPositionDuringAnInfiniteSearchLeavesItsMovesAlone) {
    // The search repeats the start position of its own "position" command,
    // so its repetition test reads the record of that position while the
    // command loop sets up other positions on its board; a thread checker
    // build would report a race if the search still shared that record.
    for (int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        EngineProcess engine;
        engine.send("setoption name Threads value " + std::to_string(threads)
                    + "\nposition startpos moves g1f3 g8f6 f3g1 f6g8\ngo infinite\n");
        ASSERT_TRUE(engine.wait_for_line("info depth 5", 20000));
        // Many rewrites, spread out, so that some fall among the reads.
        for (int i = 0; i < 20; ++i) {
            engine.send(i % 2 == 0 ? "position startpos moves e2e4 e7e5\nflip\n"
                                   : "position fen 4k3/8/8/8/8/8/8/4K3 b - - 0 1 moves e8d7\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        engine.send("stop\nisready\n");
        ASSERT_TRUE(engine.wait_for_line("readyok", 10000));
        EngineResult result = engine.finish(5000);
        ASSERT_FALSE(result.timed_out);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        std::vector<std::string> answers = bestmove_lines(result.out);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(legal_in(START_FEN, answers[0])) << answers[0];
    }
}
