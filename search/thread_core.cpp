/*
 * Starts a thread object's system thread on its idle loop, wakes it, lets it sleep until a flag is
 * set, and finally stops, joins and deletes it. Retiring sets the exit flag before it signals the
 * event. A sleeper tests its flag again after each wake-up.
 */
#include "search/thread_core.h"

#include <exception>
#include <mutex>
#include <string>

#include "protocol/output.h"

ThreadCore::~ThreadCore() {
    // A thread object is deleted only after its thread has been joined
    // (retire_thread) or when it was never started.
    if (native_handle.joinable()) native_handle.detach();
}

void start_thread(ThreadCore* thread, int index) {
    try {
        thread->native_handle = std::thread([thread] { thread->idle_loop(); });
    } catch (const std::exception&) {
        refuse_thread(index);
    }
}

void refuse_thread(int index) {
    fatal_exit(index < 0 ? std::string("Failed to create the clock thread")
                         : "Failed to create thread number " + std::to_string(index));
}

void wake_thread(ThreadCore* thread) {
    std::lock_guard<Lock> guard(thread->lock);
    thread->wake_event.signal();
}

void wait_until_flag(ThreadCore* thread, const std::atomic<bool>& flag) {
    for (;;) {
        thread->lock.lock();
        if (flag.load()) {
            thread->lock.unlock();
            return;
        }
        // Released before sleeping, because wake_thread needs this lock to signal.
        thread->lock.unlock();
        thread->wake_event.wait();
    }
}

void retire_thread(ThreadCore* thread) {
    thread->lock.lock();
    thread->exit_requested.store(true);
    thread->lock.unlock();
    wake_thread(thread);
    if (thread->native_handle.joinable()) thread->native_handle.join();
    // Only after the join, since the idle loop runs on this object.
    delete thread;
}
