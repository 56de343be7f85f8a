#include "search/sync.h"

#include <chrono>
#include <thread>

#include "search/thread_times.h"

namespace {

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

constexpr int LOCK_SPINS = 256;
// How long a plain waiter polls its event before it sleeps.
constexpr int64_t EVENT_SPIN_MICROSECONDS = 40;
constexpr int64_t POLL_WITHOUT_YIELD_MICROSECONDS = 50;

}  // namespace

void Lock::lock_contended() {
    const int64_t wait_started = lock_wait_start();
    acquire_contended();
    count_lock_wait(wait_started);
}

void Lock::acquire_contended() {
    for (int i = 0; i < LOCK_SPINS; ++i) {
        cpu_relax();
        int expected = FREE;
        if (state_.load(std::memory_order_relaxed) == FREE
            && state_.compare_exchange_weak(expected, HELD, std::memory_order_acquire))
            return;
    }
    // Sleep until the holder's unlock sees the sleeper mark.
    while (state_.exchange(HELD_WITH_SLEEPERS, std::memory_order_acquire) != FREE)
        state_.wait(HELD_WITH_SLEEPERS, std::memory_order_relaxed);
}

bool AutoResetEvent::spin_for_signal(int64_t microseconds) {
    auto start = std::chrono::steady_clock::now();
    auto until = start + std::chrono::microseconds(microseconds);
    // A long poll offers its processor to other runnable threads now and
    // then, so that it never holds up a busy thread on a loaded machine.
    auto yield_from = start + std::chrono::microseconds(POLL_WITHOUT_YIELD_MICROSECONDS);
    for (int i = 1;; ++i) {
        if (try_consume()) return true;
        cpu_relax();
        if ((i & 31) == 0) {
            auto now = std::chrono::steady_clock::now();
            if (now >= until) return false;
            if ((i & 255) == 0 && now >= yield_from) std::this_thread::yield();
        }
    }
}

void poll_pause(uint32_t round) {
    cpu_relax();
    if ((round & 255) == 0) std::this_thread::yield();
}

void AutoResetEvent::signal() {
    // A sleeper registers before it tests the flag under the mutex, and
    // the flag is set before the sleepers are counted, so one of the two
    // sides always sees the other.
    signalled_.store(true, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0) {
        { std::lock_guard<std::mutex> guard(mutex_); }
        condition_.notify_one();
    }
}

void AutoResetEvent::wait() { wait(EVENT_SPIN_MICROSECONDS); }

void AutoResetEvent::wait(int64_t poll_microseconds) {
    if (!spin_for_signal(poll_microseconds)) sleep_until_signalled();
}

void AutoResetEvent::sleep_until_signalled() {
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    {
        std::unique_lock<std::mutex> guard(mutex_);
        condition_.wait(guard, [this] { return try_consume(); });
    }
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
}

bool AutoResetEvent::wait_for(int64_t milliseconds) {
    if (milliseconds <= 0) return try_consume();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    if (spin_for_signal(EVENT_SPIN_MICROSECONDS)) return true;
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    bool consumed;
    {
        std::unique_lock<std::mutex> guard(mutex_);
        consumed = condition_.wait_until(guard, deadline, [this] { return try_consume(); });
    }
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
    return consumed;
}

void lock_acquire(Lock& lock) { lock.lock(); }
void lock_release(Lock& lock) { lock.unlock(); }
void signal_event(AutoResetEvent& event) { event.signal(); }
void wait_event(AutoResetEvent& event) { event.wait(); }

bool timed_wait(AutoResetEvent& event, Lock& lock, int64_t milliseconds) {
    lock.unlock();
    bool woken = event.wait_for(milliseconds);
    lock.lock();
    return woken;
}

int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t wall_clock_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
