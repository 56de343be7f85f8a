// A search thread the system refuses to start ends quarnel-3 with exit code
// 1 and a message naming the thread.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "search/r4/threads.h"
#include "search/thread_core.h"

TEST(R3ThreadStart, ARefusedThreadEndsTheProgramWithExitCodeOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto refuse_threads = [] {
        // No room is left for a new thread's stack.
        ClockThread* thread = new ClockThread();
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = rlim_t(pages) * 4096 + (1 << 20);
        setrlimit(RLIMIT_AS, &limit);
        start_thread(thread, 5);
        std::fprintf(stderr, "thread started\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(refuse_threads(), testing::ExitedWithCode(1), "Failed to create thread number 5");
#endif
}
