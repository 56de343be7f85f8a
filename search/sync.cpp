#include "search/sync.h"

#include <chrono>

void AutoResetEvent::signal() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        signalled_ = true;
    }
    condition_.notify_one();
}

void AutoResetEvent::wait() {
    std::unique_lock<std::mutex> guard(mutex_);
    condition_.wait(guard, [this] { return signalled_; });
    signalled_ = false;
}

bool AutoResetEvent::wait_for(int64_t milliseconds) {
    std::unique_lock<std::mutex> guard(mutex_);
    if (milliseconds > 0)
        condition_.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return signalled_; });
    if (!signalled_) return false;
    signalled_ = false;
    return true;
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
