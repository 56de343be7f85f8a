// The platform layer: the auto-reset event latches exactly one wake-up, the
// timed wait gives its lock back while it waits, and the clocks move.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "search/sync.h"

TEST(AutoResetEvent, LatchesOneSignalUntilItIsConsumed) {
    struct Case {
        int signals;
        bool first_wait;
        bool second_wait;
    };
    const Case cases[] = {
        {0, false, false},
        {1, true, false},
        {3, true, false},  // several signals before a wait count as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signals);
        AutoResetEvent event;
        for (int i = 0; i < c.signals; ++i) event.signal();
        EXPECT_EQ(event.wait_for(0), c.first_wait);
        EXPECT_EQ(event.wait_for(0), c.second_wait);
    }
}

TEST(AutoResetEvent, SignalBeforeWaitIsNotLost) {
    AutoResetEvent event;
    signal_event(event);
    wait_event(event);  // returns at once; a lost signal would hang here
    EXPECT_FALSE(event.wait_for(0));
}

TEST(AutoResetEvent, WakesAWaiterOnAnotherThread) {
    AutoResetEvent event;
    std::atomic<bool> woken{false};
    std::thread waiter([&] {
        woken = event.wait_for(10000);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    event.signal();
    waiter.join();
    EXPECT_TRUE(woken);
    EXPECT_FALSE(event.wait_for(0));  // the waiter consumed it
}

TEST(AutoResetEvent, TimedWaitWithoutSignalTimesOut) {
    AutoResetEvent event;
    int64_t start = now_ms();
    EXPECT_FALSE(event.wait_for(20));
    EXPECT_GE(now_ms() - start, 20);
}

TEST(TimedWait, ReleasesTheLockWhileWaitingAndTakesItBack) {
    Lock lock;
    AutoResetEvent event;
    lock.lock();
    std::thread other([&] {
        // Blocks until the waiter has released the lock inside timed_wait.
        lock_acquire(lock);
        event.signal();
        lock_release(lock);
    });
    EXPECT_TRUE(timed_wait(event, lock, 10000));
    // Held again on return: another thread cannot take it.
    std::atomic<bool> taken{true};
    std::thread probe([&] {
        taken = lock.try_lock();
        if (taken) lock.unlock();
    });
    probe.join();
    EXPECT_FALSE(taken);
    lock.unlock();
    other.join();
}

TEST(TimedWait, TimesOutHoldingTheLock) {
    Lock lock;
    AutoResetEvent event;
    lock.lock();
    EXPECT_FALSE(timed_wait(event, lock, 5));
    lock.unlock();
}

TEST(Clocks, MonotonicClockNeverGoesBackAndWallClockIsTheEpochTime) {
    int64_t previous = now_ms();
    for (int i = 0; i < 1000; ++i) {
        int64_t now = now_ms();
        EXPECT_GE(now, previous);
        previous = now;
    }
    int64_t system = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    EXPECT_LE(std::abs(wall_clock_ms() - system), 1000);
}
