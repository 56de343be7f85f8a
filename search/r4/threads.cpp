/*
 * Starts, sizes and stops the threads of the search pool and gives each kind of thread the loop it
 * runs. The clock thread and the main thread are started first, then the options decide how many
 * helpers join them through spawn_search_thread. Search threads attach their time records under
 * their pool index before they enter their loop, and shutting down retires the threads before the
 * times are printed.
 */
#include "search/r4/threads.h"

#include <algorithm>

#include "protocol/options.h"
#include "search/r4/clock_loop.h"
#include "search/search_handover.h"
#include "search/thread_times.h"

SearchThreadPool ThreadPool;

SearchThread::SearchThread(int index) : pool_index(index) {}

SearchThread::~SearchThread() = default;

void SearchThread::idle_loop() {
    attach_thread_times(pool_index);
    search_thread_idle_loop(this);
}

MainSearchThread::MainSearchThread() : SearchThread(0) {}

void MainSearchThread::idle_loop() {
    attach_thread_times(pool_index);
    main_thread_loop(*this, ThreadPool.pool_event, THREAD_TIMES_ENABLED ? run_timed_search : run_search);
}

void ClockThread::idle_loop() { run_clock_loop(*this); }

MainSearchThread* spawn_main_thread() {
    MainSearchThread* thread = new MainSearchThread();
    start_thread(thread, 0);
    return thread;
}

ClockThread* spawn_clock_thread() {
    ClockThread* thread = new ClockThread();
    start_thread(thread, -1);
    return thread;
}

SearchThread* spawn_search_thread(int pool_index) {
    SearchThread* thread = new SearchThread(pool_index);
    start_thread(thread, pool_index);
    return thread;
}

void init_thread_pool(SearchThreadPool& pool) {
    pool.sleep_while_idle.store(true);
    pool.threads.reserve(MAX_POOL_THREADS);
    pool.clock_thread = spawn_clock_thread();
    // Goes in first, because main_search_thread casts entry 0 to the main thread's type.
    pool.threads.push_back(spawn_main_thread());
    read_thread_options(pool);
}

Depth min_split_depth_for(int option_plies, int threads) {
    const Depth depth = option_plies * ONE_PLY;
    // An option of 0 picks 4 plies, or 7 plies from 8 threads on; an option of 3 gives 6 half
    // plies, which the maximum below raises to 8.
    if (depth == 0) return threads < 8 ? 8 : 14;
    return std::max(depth, 8);
}

void read_thread_options(SearchThreadPool& pool) {
    pool.max_threads_per_split = option_as_int("Max Threads per Split Point");
    const int count = std::clamp(option_as_int("Threads"), 1, MAX_POOL_THREADS);
    pool.min_split_depth = min_split_depth_for(option_as_int("Min Split Depth"), count);

    resize_thread_list(pool.threads, count, pool.pool_lock, spawn_search_thread);
}

void shut_down_pool(SearchThreadPool& pool) {
    retire_all_threads(pool.clock_thread, pool.threads);
    print_thread_times();
}
