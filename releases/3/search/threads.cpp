// The thread objects of release 3 and the pool that owns them. A thread
// object and its system thread live and die together: the pool grows by
// building a thread and shrinks by deleting one.
#include "search/r4/threads.h"

#include <mutex>

#include "protocol/options.h"
#include "search/r4/clock_loop.h"
#include "search/search_handover.h"
#include "search/thread_times.h"

SearchThreadPool ThreadPool;

namespace {

// Stops a thread that ran, once: a most-derived destructor stops it before
// the parts its idle loop reads are gone, and the base destructor finds it
// stopped.
void stop_thread_of(ThreadCore& thread) {
    if (!thread.native_handle.joinable()) return;
    thread.exit_requested.store(true);
    wake_thread(&thread);
    thread.native_handle.join();
}

}  // namespace

SearchThread::SearchThread(NotStarted) : pool_index(int(ThreadPool.threads.size())) {}

SearchThread::SearchThread() : SearchThread(NotStarted{}) { start_system_thread(); }

SearchThread::SearchThread(int index) : pool_index(index) {}

SearchThread::~SearchThread() { stop_system_thread(); }

void SearchThread::start_system_thread() { start_thread(this, pool_index); }

void SearchThread::stop_system_thread() { stop_thread_of(*this); }

void SearchThread::idle_loop() {
    attach_thread_times(pool_index);
    search_thread_idle_loop(this);
}

MainSearchThread::MainSearchThread() : SearchThread(NotStarted{}) { start_system_thread(); }

MainSearchThread::~MainSearchThread() { stop_system_thread(); }

void MainSearchThread::idle_loop() {
    attach_thread_times(pool_index);
    main_thread_loop(*this, ThreadPool.pool_event, THREAD_TIMES_ENABLED ? run_timed_search : run_search);
}

ClockThread::ClockThread() : SearchThread(NotStarted{}) { start_system_thread(); }

ClockThread::~ClockThread() { stop_system_thread(); }

void ClockThread::idle_loop() { run_clock_loop(*this); }

void init_thread_pool(SearchThreadPool& pool) {
    pool.sleep_while_idle.store(true);
    pool.threads.reserve(MAX_POOL_THREADS);
    // Built while the list is empty, both have pool index 0. Memory refused
    // for a thread object ends the program as a refused thread does.
    pool.clock_thread = new_thread_object<ClockThread>(0);
    pool.threads.push_back(new_thread_object<MainSearchThread>(0));
    read_thread_options(pool);
}

void read_thread_options(SearchThreadPool& pool) {
    pool.max_threads_per_split = option_as_int("Max Threads per Split Point");
    pool.min_split_depth = option_as_int("Min Split Depth") * ONE_PLY;

    const int count = option_as_int("Threads");
    while (int(pool.threads.size()) < count && int(pool.threads.size()) < MAX_POOL_THREADS) {
        SearchThread* thread = new_thread_object<SearchThread>(int(pool.threads.size()));
        std::lock_guard<Lock> guard(pool.pool_lock);
        pool.threads.push_back(thread);
    }
    while (int(pool.threads.size()) > count && pool.threads.size() > 1) {
        SearchThread* last;
        {
            std::lock_guard<Lock> guard(pool.pool_lock);
            last = pool.threads.back();
            pool.threads.pop_back();
        }
        delete last;
        // Joined by its deletion: a thread that never worked leaves the
        // time report.
        forget_thread_times(int(pool.threads.size()));
    }
}

void shut_down_pool(SearchThreadPool& pool) {
    delete pool.clock_thread;
    pool.clock_thread = nullptr;
    for (SearchThread* thread : pool.threads) delete thread;
    pool.threads.clear();
    print_thread_times();
}
