// What every thread object of the engine has in common, whatever release
// its search is: a lock, a wake-up event, an exit flag and an idle loop run
// on an operating-system thread of its own; and the few ways to start, wake,
// wait on and retire such a thread.
#pragma once

#include <atomic>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "search/sync.h"
#include "search/thread_times.h"

// A thread object with its lock, its wake-up event and its idle loop.
class ThreadCore {
public:
    ThreadCore() = default;
    ThreadCore(const ThreadCore&) = delete;
    ThreadCore& operator=(const ThreadCore&) = delete;
    virtual ~ThreadCore();
    // Runs on the thread's own operating-system thread until exit_requested.
    virtual void idle_loop() = 0;

    Lock lock;                        // guards the thread's flags and its waits
    AutoResetEvent wake_event;        // the thread sleeps on it
    std::thread native_handle;        // not joinable until the thread is started
    std::atomic<bool> exit_requested{false};
};

// Starts the operating-system thread of a thread object on its idle loop.
// A thread the system refuses ends the process with exit code 1 after
// "Failed to create thread number " and its pool index (index -1: the
// clock thread).
void start_thread(ThreadCore* thread, int index);

// Ends the process as start_thread does when the thread of pool index
// `index` cannot be had.
[[noreturn]] void refuse_thread(int index);

// A new thread object for pool index `index`. A search thread carries its
// caches, a few megabytes: memory that cannot hold them is refused like a
// thread the system will not start, not left to end the process unexplained.
template <class Thread, class... Args>
Thread* new_thread_object(int index, Args&&... args) {
    try {
        return new Thread(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        refuse_thread(index);
    }
}

void wake_thread(ThreadCore* thread);
// Sleeps on the thread's event until the flag is set.
void wait_until_flag(ThreadCore* thread, const std::atomic<bool>& flag);
// Ends the thread's idle loop, joins it and deletes the object.
void retire_thread(ThreadCore* thread);

// Grows a pool's thread list to `count` threads, each new one made by
// spawn(its position) and appended under `list_lock`, or shrinks it from
// the end, retiring each thread it removes (the last one first). Only
// while no search runs.
template <class Thread, class Spawn>
void resize_thread_list(std::vector<Thread*>& threads, int count, Lock& list_lock, Spawn spawn) {
    while (int(threads.size()) < count) {
        Thread* thread = spawn(int(threads.size()));
        std::lock_guard<Lock> guard(list_lock);
        threads.push_back(thread);
    }
    while (int(threads.size()) > count) {
        Thread* thread;
        {
            std::lock_guard<Lock> guard(list_lock);
            thread = threads.back();
            threads.pop_back();
        }
        retire_thread(thread);
        forget_thread_times(int(threads.size()));
    }
}

// The end of a pool: the clock thread first, then every thread of the list
// in pool order.
template <class Thread, class Clock>
void retire_all_threads(Clock*& clock_thread, std::vector<Thread*>& threads) {
    if (clock_thread) {
        retire_thread(clock_thread);
        clock_thread = nullptr;
    }
    for (Thread* thread : threads) retire_thread(thread);
    threads.clear();
}
