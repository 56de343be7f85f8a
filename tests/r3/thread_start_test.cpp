// A thread the system refuses to start ends quarnel-3 with exit code 1 and
// a message naming the thread: release 3's thread objects start their
// system thread as the last step of being built, so the refusal comes from
// the constructor of each kind, with the pool index it was given.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "search/r4/threads.h"
#include "search/thread_core.h"
#include "tests/address_space_cap.h"
#include "tests/engine_process.h"
#include "tests/r4/engine_tables.h"

namespace {

// Builds a thread object of the given kind in memory taken before the cap,
// so that only its system thread can be refused.
template <class Thread>
void build_under_the_cap(int listed) {
    ensure_engine_tables();
    for (int i = 0; i < listed; ++i) ThreadPool.threads.push_back(new SearchThread(i));
    void* memory = ::operator new(sizeof(Thread), std::align_val_t(alignof(Thread)));
    cap_address_space_at_current_use();
    new (memory) Thread();
    std::fprintf(stderr, "thread started\n");
    std::_Exit(0);
}

}  // namespace

TEST(R3ThreadStart, ARefusedThreadEndsTheProgramWithExitCodeOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* kind;
        std::function<void()> build;
        const char* message;
    };
    const Case cases[] = {
        // The clock thread is built first, the main search thread next, both
        // while the pool's list is still empty.
        {"clock thread", [] { build_under_the_cap<ClockThread>(0); }, "Failed to create thread number 0\n"},
        {"main search thread", [] { build_under_the_cap<MainSearchThread>(0); }, "Failed to create thread number 0\n"},
        {"helper", [] { build_under_the_cap<SearchThread>(5); }, "Failed to create thread number 5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EXIT(c.build(), testing::ExitedWithCode(1), c.message);
    }
    // The shared start routine names the index it is given.
    auto refuse_start_of_owner = [] {
        ensure_engine_tables();
        SearchThread* thread = new SearchThread(5);
        cap_address_space_at_current_use();
        start_thread(thread, 5);
        std::fprintf(stderr, "thread started\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(refuse_start_of_owner(), testing::ExitedWithCode(1), "Failed to create thread number 5");
#endif
}

// Through the program: under a cap on its address space the pool cannot
// grow to 64 threads (each has its caches and an 8 MB stack), and the
// thread the system refuses ends quarnel-3 with its number and exit code 1
// (at start-up already on a machine whose processor count asks for that
// many).
TEST(R3ThreadStart, GrowingThePoolBeyondWhatTheSystemGivesEndsWithExitCodeOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    EngineProcess engine({"-c", std::string("ulimit -s 8192 && ulimit -v 500000 && exec ") + QUARNEL_PROGRAM}, "", "/bin/sh");
    ASSERT_TRUE(engine.started());
    engine.send("setoption name Threads value 64\nisready\n");
    const EngineResult result = engine.finish(30000);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 1);
    const std::string prefix = "Failed to create thread number ";
    const std::size_t at = result.err.find(prefix);
    ASSERT_NE(at, std::string::npos) << result.err;
    const int number = std::atoi(result.err.c_str() + at + prefix.size());
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 63);
    EXPECT_EQ(result.out.find("readyok"), std::string::npos) << "the pool grew to 64 threads after all";
#endif
}
