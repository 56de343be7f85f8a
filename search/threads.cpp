#include "search/threads.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "core/movegen.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "search/search_driver.h"
#include "search/search_state.h"

SearchThreadPool ThreadPool;

namespace {

// Pairs the command loop's "ponderhit" (its test of halt_on_ponderhit and
// its clearing of the ponder limit) with the search's test of the ponder
// limit and its setting of halt_on_ponderhit, so that neither can slip
// between the other's test and write.
Lock PonderLock;

void wait_until_idle(SearchThreadPool& pool) {
    MainSearchThread* main = main_search_thread(pool);
    main->lock.lock();
    while (main->thinking.load()) {
        main->lock.unlock();
        pool.pool_event.wait();
        main->lock.lock();
    }
    main->lock.unlock();
}

void wait_for_finishing_helpers(SearchThreadPool& pool) {
    while (pool.finishing_helpers.load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

}  // namespace

ThreadCore::~ThreadCore() {
    // A thread object is deleted only after its thread has been joined
    // (retire_thread) or when it was never started.
    if (native_handle.joinable()) native_handle.detach();
}

SearchThread::SearchThread(int index) : pool_index(index) {}

SearchThread::~SearchThread() = default;

MainSearchThread::MainSearchThread() : SearchThread(0) {}

void MainSearchThread::idle_loop() {
    while (!exit_requested.load()) {
        lock.lock();
        thinking.store(false);
        while (!exit_requested.load()) {
            ThreadPool.pool_event.signal();
            lock.unlock();
            wake_event.wait();
            lock.lock();
            if (thinking.load()) break;
        }
        lock.unlock();
        if (!exit_requested.load()) {
            searching.store(true);
            run_search();
            searching.store(false);
        }
    }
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

void start_thread(ThreadCore* thread, int index) {
    try {
        thread->native_handle = std::thread([thread] { thread->idle_loop(); });
    } catch (const std::exception&) {
        fatal_exit(index < 0 ? std::string("Failed to create the clock thread")
                             : "Failed to create thread number " + std::to_string(index));
    }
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
    delete thread;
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
    pool.threads.reserve(MAX_POOL_THREADS);
    pool.clock_thread = spawn_clock_thread();
    pool.threads.push_back(spawn_main_thread());
    read_thread_options(pool);
}

void read_thread_options(SearchThreadPool& pool) {
    pool.min_split_depth = option_as_int("Min Split Depth");
    int count = std::clamp(option_as_int("Threads"), 1, MAX_POOL_THREADS);
    if (pool.min_split_depth == 0) pool.min_split_depth = count < 8 ? 4 : 7;

    // A helper that has just finished the last share of a search may still
    // be scanning the list for a late join; resize only after it is done.
    wait_for_finishing_helpers(pool);
    while (int(pool.threads.size()) < count) {
        SearchThread* thread = spawn_search_thread(int(pool.threads.size()));
        std::lock_guard<Lock> guard(pool.pool_lock);
        pool.threads.push_back(thread);
    }
    while (int(pool.threads.size()) > count) {
        SearchThread* thread;
        {
            std::lock_guard<Lock> guard(pool.pool_lock);
            thread = pool.threads.back();
            pool.threads.pop_back();
        }
        retire_thread(thread);
    }
}

void shut_down_pool(SearchThreadPool& pool) {
    // No thread may still be reading the others when they are deleted.
    wait_for_finishing_helpers(pool);
    if (pool.clock_thread) {
        retire_thread(pool.clock_thread);
        pool.clock_thread = nullptr;
    }
    for (SearchThread* thread : pool.threads) retire_thread(thread);
    pool.threads.clear();
}

void start_search(SearchThreadPool& pool, const Board& board, const SearchLimits& limits,
                  SetupStackHolder& holder) {
    wait_until_idle(pool);

    search_start_time = now_ms();
    clear_stop_flags(stop_flags);

    root_entries.clear();
    copy_board(root_board, board);
    search_limits = limits;
    if (holder) {
        search_setup_stack = std::move(holder);
        own_start_record(*search_setup_stack, root_board, board);
    }

    LegalMoveArray legal(board);
    for (const ScoredMove* m = legal.begin(); m != legal.end(); ++m) {
        Move move = Move(m->move);
        if (limits.search_moves.empty()
            || std::find(limits.search_moves.begin(), limits.search_moves.end(), move) != limits.search_moves.end())
            root_entries.emplace_back(move);
    }

    MainSearchThread* main = main_search_thread(pool);
    main->lock.lock();
    main->thinking.store(true);
    main->lock.unlock();
    wake_thread(main);
}

void wait_search_finished(SearchThreadPool& pool) { wait_until_idle(pool); }

void own_start_record(SetupStack& stack, Board& root, const Board& source) {
    if (stack.records.empty()) return;
    const StateRecord* original = &source.start_state;
    // A deque keeps its records in place when one is added at the front.
    stack.records.push_front(source.start_state);
    StateRecord* copy = &stack.records.front();
    for (auto record = stack.records.begin() + 1; record != stack.records.end(); ++record)
        if (record->previous == original) record->previous = copy;
    if (root.start_state.previous == original) root.start_state.previous = copy;
}

void halt_search() {
    set_flag(stop_flags.halt, true);
    if (!ThreadPool.threads.empty()) wake_thread(main_search_thread(ThreadPool));
}

void ponderhit_search() {
    std::lock_guard<Lock> guard(PonderLock);
    if (flag_is_set(stop_flags.halt_on_ponderhit)) {
        set_flag(stop_flags.halt, true);
        if (!ThreadPool.threads.empty()) wake_thread(main_search_thread(ThreadPool));
    } else {
        search_limits.ponder.store(0, std::memory_order_relaxed);
    }
}

void end_running_search() {
    if (ThreadPool.threads.empty()) return;
    MainSearchThread* main = main_search_thread(ThreadPool);
    if (!main->thinking.load()) return;
    // Only the command loop writes the limits, so reading them here is safe.
    if (search_limits.infinite || search_limits.ponder.load(std::memory_order_relaxed)) halt_search();
    wait_search_finished(ThreadPool);
}

bool hold_for_ponderhit(bool or_infinite, bool halt_otherwise) {
    std::lock_guard<Lock> guard(PonderLock);
    if (search_limits.ponder.load(std::memory_order_relaxed) || (or_infinite && search_limits.infinite)) {
        set_flag(stop_flags.halt_on_ponderhit, true);
        return true;
    }
    if (halt_otherwise) set_flag(stop_flags.halt, true);
    return false;
}
