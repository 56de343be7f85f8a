#include "search/r4/threads.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "protocol/options.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/search_handover.h"

SearchThreadPool ThreadPool;

SearchThread::SearchThread(int index) : pool_index(index) {}

SearchThread::~SearchThread() = default;

void SearchThread::idle_loop() { search_thread_idle_loop(this); }

MainSearchThread::MainSearchThread() : SearchThread(0) {}

void MainSearchThread::idle_loop() { main_thread_loop(*this, ThreadPool.pool_event, run_search); }

void ClockThread::idle_loop() {
    while (!exit_requested.load()) {
        lock.lock();
        if (!exit_requested.load()) {
            const int wait = period.load();
            timed_wait(wake_event, lock, wait != 0 ? wait : INT_MAX);
        }
        lock.unlock();
        if (period.load() != 0) {
            // Tested again under check_lock: once the search has set the
            // period back to 0 and passed through this lock, no check of it
            // is left to halt the next search.
            std::lock_guard<Lock> guard(check_lock);
            if (period.load() != 0) check_clock();
        }
    }
}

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
    pool.threads.push_back(spawn_main_thread());
    read_thread_options(pool);
}

Depth min_split_depth_for(int option_plies, int threads) {
    const Depth depth = option_plies * ONE_PLY;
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
}

void start_search(SearchThreadPool& pool, const Board& board, const SearchLimits& limits,
                  const std::vector<Move>& search_moves, SetupStackHolder& holder) {
    wait_search_finished(pool);

    search_start_time = now_ms();
    clear_stop_flags(stop_flags);

    copy_board(root_board, board);
    search_limits = limits;
    take_setup_stack(search_setup_stack, holder, root_board, board);
    fill_root_entries(root_entries, board, search_moves);

    wake_for_search(main_search_thread(pool));
}

void wait_search_finished(SearchThreadPool& pool) {
    MainSearchThread* main = main_search_thread(pool);
    wait_until_idle(main, main->thinking, pool.pool_event);
}

namespace {

MainSearchThread* main_thread_if_any() {
    return ThreadPool.threads.empty() ? nullptr : main_search_thread(ThreadPool);
}

}  // namespace

void halt_search() { halt_and_wake(main_thread_if_any()); }

void ponderhit_search() { ponderhit_handover(main_thread_if_any(), search_limits.ponder); }

void end_running_search() {
    MainSearchThread* main = main_thread_if_any();
    if (!main || !main->thinking.load()) return;
    // Only the command loop writes the limits, so reading them here is safe.
    if (search_limits.infinite || search_limits.ponder.load(std::memory_order_relaxed)) halt_search();
    wait_search_finished(ThreadPool);
}

bool hold_for_ponderhit(bool or_infinite, bool halt_otherwise) {
    return hold_while_pondering(search_limits.ponder, search_limits.infinite != 0, or_infinite, halt_otherwise);
}
