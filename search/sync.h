// The engine's small platform layer over the standard library: a plain
// lock, an auto-reset event, a timed wait and the clocks the search reads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

// Data that different threads write often is kept this far apart, so that
// one thread's writes do not keep taking the others' cache lines away.
constexpr std::size_t CACHE_LINE_SIZE = 64;

// A plain, non-recursive mutual-exclusion lock. Split points hand moves out
// under short holds of it from many threads, so a waiter spins briefly
// before it sleeps. Taking it twice on one thread deadlocks.
class Lock {
public:
    void lock() {
        int expected = FREE;
        if (state_.compare_exchange_strong(expected, HELD, std::memory_order_acquire)) return;
        lock_contended();
    }
    void unlock() {
        if (state_.exchange(FREE, std::memory_order_release) == HELD_WITH_SLEEPERS) state_.notify_one();
    }
    bool try_lock() {
        int expected = FREE;
        return state_.compare_exchange_strong(expected, HELD, std::memory_order_acquire);
    }

private:
    enum : int { FREE = 0, HELD = 1, HELD_WITH_SLEEPERS = 2 };
    // The wait of a lock found held; counted as lock wait by the thread
    // time ledger when that is built in.
    void lock_contended();
    void acquire_contended();
    std::atomic<int> state_{FREE};
};

// An auto-reset event: created not signalled; `signal` latches one wake-up
// that stays until a waiter consumes it, so a wake-up given before the
// waiter waits is never lost. Meant for one waiter at a time; several
// signals before a wait count as one. A waiter polls for a while before it
// sleeps, so a quick hand-over costs no system call on either side: a
// signal to a waiter that still polls is a plain store.
class AutoResetEvent {
public:
    void signal();
    // Waits until signalled and consumes the signal; polls for a few
    // microseconds first.
    void wait();
    // The same, polling for up to `poll_microseconds` before it sleeps. For
    // a waiter whose wake-up usually comes soon and must be taken up at
    // once: waking a sleeping thread costs both sides a system call and, on
    // a virtual machine, often a hundred microseconds or more.
    void wait(int64_t poll_microseconds);
    // Waits at most `milliseconds` (0 or less: only tests); returns true
    // when it consumed a signal, false on time-out.
    bool wait_for(int64_t milliseconds);

private:
    bool try_consume() {
        return signalled_.load(std::memory_order_relaxed) && signalled_.exchange(false, std::memory_order_acquire);
    }
    bool spin_for_signal(int64_t microseconds);
    void sleep_until_signalled();

    std::atomic<bool> signalled_{false};
    std::atomic<int> sleepers_{0};
    std::mutex mutex_;
    std::condition_variable condition_;
};

// One round of a busy poll for a flag that another thread sets: a processor
// pause, and every 256th round the processor offered to other runnable
// threads, so that a poller never holds up a busy thread on a loaded
// machine and costs no system call on most rounds.
void poll_pause(uint32_t round);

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
