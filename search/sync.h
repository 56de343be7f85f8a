// The engine's small platform layer over the standard library: a plain
// lock, an auto-reset event, a timed wait and the clocks the search reads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A plain, non-recursive mutual-exclusion lock. Taking it twice on one
// thread is a fault, as with any std::mutex.
class Lock {
public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

private:
    std::mutex mutex_;
};

// An auto-reset event: created not signalled; `signal` latches one wake-up
// that stays until a waiter consumes it, so a wake-up given before the
// waiter waits is never lost. Meant for one waiter at a time; several
// signals before a wait count as one.
class AutoResetEvent {
public:
    void signal();
    // Waits until signalled and consumes the signal.
    void wait();
    // Waits at most `milliseconds` (0 or less: only tests); returns true
    // when it consumed a signal, false on time-out.
    bool wait_for(int64_t milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    bool signalled_ = false;
};

void lock_acquire(Lock& lock);
void lock_release(Lock& lock);
void signal_event(AutoResetEvent& event);
void wait_event(AutoResetEvent& event);

// Releases `lock`, waits on `event` for at most `milliseconds` (or until it
// is signalled) and takes `lock` again. Returns true when woken by a signal.
bool timed_wait(AutoResetEvent& event, Lock& lock, int64_t milliseconds);

// Milliseconds of a monotonic clock: elapsed times never jump with the
// wall clock. Only differences are meaningful.
int64_t now_ms();

// Wall-clock milliseconds since the epoch (seconds * 1000 + milliseconds);
// used only to seed the weakened-play generator.
int64_t wall_clock_ms();
