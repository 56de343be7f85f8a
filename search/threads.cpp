#include "search/threads.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <thread>

#include "protocol/options.h"
#include "protocol/output.h"
#include "search/before_search.h"
#include "search/search_driver.h"
#include "search/search_handover.h"
#include "search/search_state.h"
#include "search/thread_times.h"

SearchThreadPool ThreadPool;

namespace {

// run_search with the main thread's time and nodes counted around it.
void run_timed_search() {
    begin_timed_search();
    run_search();
    end_timed_search(node_count(root_board));
}

void wait_for_finishing_helpers(SearchThreadPool& pool) {
    while (pool.finishing_helpers.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

}  // namespace

SearchThread::SearchThread(int index) : pool_index(index) {}

SearchThread::~SearchThread() = default;

MainSearchThread::MainSearchThread() : SearchThread(0) {}

void MainSearchThread::idle_loop() {
    attach_thread_times(pool_index);
    main_thread_loop(*this, ThreadPool.pool_event, THREAD_TIMES_ENABLED ? run_timed_search : run_search);
}

void ClockThread::idle_loop() {
    while (!exit_requested.load()) {
        lock.lock();
        if (!exit_requested.load()) timed_wait(wake_event, lock, running.load() ? 5 : INT_MAX);
        lock.unlock();
        if (running.load()) {
            // Tested again under check_lock: once the search has cleared
            // `running` and passed through this lock, no check of it is left.
            std::lock_guard<Lock> guard(check_lock);
            if (running.load()) check_clock();
        }
    }
}

MainSearchThread* spawn_main_thread() {
    MainSearchThread* thread = new_thread_object<MainSearchThread>(0);
    start_thread(thread, 0);
    return thread;
}

ClockThread* spawn_clock_thread() {
    ClockThread* thread = new_thread_object<ClockThread>(-1);
    start_thread(thread, -1);
    return thread;
}

SearchThread* spawn_search_thread(int pool_index) {
    SearchThread* thread = new_thread_object<SearchThread>(pool_index, pool_index);
    start_thread(thread, pool_index);
    return thread;
}

void init_thread_pool(SearchThreadPool& pool) {
    pool.threads.reserve(MAX_POOL_THREADS);
    pool.clock_thread = spawn_clock_thread();
    pool.threads.push_back(spawn_main_thread());
    read_thread_options(pool);
}

void read_thread_options(SearchThreadPool& pool) {
    // "Min Split Depth" counts plies, the pool the search's depth units; 0
    // leaves the choice to the pool: 4 plies below 8 threads, else 7.
    pool.min_split_depth = option_as_int("Min Split Depth") * ONE_PLY;
    int count = std::clamp(option_as_int("Threads"), 1, MAX_POOL_THREADS);
    if (pool.min_split_depth == 0) pool.min_split_depth = (count < 8 ? 4 : 7) * ONE_PLY;

    // A helper that has just finished the last share of a search may still
    // be scanning the list for a late join; resize only after it is done.
    wait_for_finishing_helpers(pool);
    resize_thread_list(pool.threads, count, pool.pool_lock, spawn_search_thread);
}

void shut_down_pool(SearchThreadPool& pool) {
    // No thread may still be reading the others when they are deleted.
    wait_for_finishing_helpers(pool);
    retire_all_threads(pool.clock_thread, pool.threads);
    print_thread_times();
}

void start_search(SearchThreadPool& pool, const Board& board, const SearchLimits& limits,
                  SetupStackHolder& holder) {
    wait_search_finished(pool);
    // What the command loop keeps for the searches is brought up to date
    // now that none runs, before any thread of the new one reads it.
    prepare_search_inputs();

    search_start_time = now_ms();
    clear_stop_flags(stop_flags);

    copy_board(root_board, board);
    search_limits = limits;
    take_setup_stack(search_setup_stack, holder, root_board, board);
    fill_root_entries(root_entries, board, limits.search_moves);

    wake_for_search(main_search_thread(pool));
}

void wait_search_finished(SearchThreadPool& pool) {
    MainSearchThread* main = main_search_thread(pool);
    wait_until_idle(main, main->thinking, pool.pool_event);
}

void halt_search() { halt_and_wake(main_thread_if_any(ThreadPool)); }

void ponderhit_search() { ponderhit_handover(main_thread_if_any(ThreadPool), search_limits.ponder); }

bool search_running() { return search_in_progress(ThreadPool); }

void end_running_search() { end_search_in_progress(ThreadPool); }

void halt_search_awaiting_stop() { halt_search_awaiting_stop(ThreadPool, search_limits); }

bool hold_for_ponderhit(bool or_infinite, bool halt_otherwise) {
    return hold_while_pondering(search_limits.ponder, search_limits.infinite != 0, or_infinite, halt_otherwise);
}
