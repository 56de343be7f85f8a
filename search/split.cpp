#include "search/split.h"

#include <mutex>

#include "core/board.h"
#include "search/search.h"
#include "search/split_steps.h"
#include "search/threads.h"

namespace {

// How long a thread without work polls for an enlisting or for its helpers'
// last report before it sleeps. Work at split points comes in bursts, and a
// thread woken from sleep would start late on every share.
constexpr int64_t IDLE_POLL_MICROSECONDS = 2000;

SplitRecord* newest_record(SearchThread* thread) { return newest_split_record(thread); }

constexpr SplitLoops<SearchFrame> SPLIT_LOOPS = {{search_root_at_split, search_pv_at_split, search_non_pv_at_split}};

// Searches the thread's share of record R on its own copy of the board and
// of the frames around the node. Returns with R's lock held.
void search_share(SearchThread* thread, SplitRecord* record) {
    const uint64_t nodes = search_split_share<SEARCH_FRAME_COUNT>(thread, record, SPLIT_LOOPS);
    // Counted before the thread leaves the record, so that the search cannot
    // end (and the pool cannot be resized) before the late-join scan that
    // follows has finished reading the thread list.
    ThreadPool.finishing_helpers.fetch_add(1, std::memory_order_relaxed);
    leave_share(thread, record, nodes);
    record->all_helpers_searching.store(false, std::memory_order_relaxed);
    if (thread != record->master && record->helper_mask.empty()) wake_thread(record->master);
    record->lock.unlock();
}

// A thread that has finished its share helps at the newest record of
// another thread whose helpers are all still searching, instead of going
// to sleep; only in a pool of more than two threads. One attempt only: the
// scan reads the other threads without locks and the join re-tests its
// conditions under the pool lock and the record's lock before it commits.
void try_late_join(SearchThread* thread) {
    if (ThreadPool.threads.size() > 2) {
        for (SearchThread* owner : ThreadPool.threads) {
            SplitRecord* record = newest_record(owner);
            if (!record || !record->all_helpers_searching.load(std::memory_order_relaxed)
                || !can_assist(thread, owner))
                continue;
            std::lock_guard<Lock> pool_guard(ThreadPool.pool_lock);
            if (record != newest_record(owner)) break;
            std::lock_guard<Lock> record_guard(record->lock);
            if (record->all_helpers_searching.load(std::memory_order_relaxed) && can_assist(thread, owner)) {
                record->helper_mask.set(thread->pool_index);
                thread->active_split.store(record, std::memory_order_relaxed);
                thread->searching.store(true, std::memory_order_relaxed);
            }
            break;
        }
    }
    // This share (and the scan after it) is over; see search_share.
    ThreadPool.finishing_helpers.fetch_sub(1, std::memory_order_release);
}

}  // namespace

void SearchThread::idle_loop() {
    attach_thread_times(pool_index);
    search_thread_idle_loop(this);
}

void search_thread_idle_loop(SearchThread* thread) {
    // A master inside split_node waits for its own newest record.
    SplitRecord* awaited =
        thread->split_count.load(std::memory_order_relaxed) > 0 ? thread->active_split.load() : nullptr;
    if (thread->exit_requested.load()) return;

    do {
        while (thread->searching.load(std::memory_order_relaxed)) {
            SplitRecord* record;
            {
                std::lock_guard<Lock> pool_guard(ThreadPool.pool_lock);
                record = thread->active_split.load(std::memory_order_relaxed);
            }
            search_share(thread, record);
            try_late_join(thread);
        }

        thread->lock.lock();
        if (awaited && awaited->helper_mask.empty()) {
            thread->lock.unlock();
            return;
        }
        if (!thread->searching.load(std::memory_order_relaxed) && !thread->exit_requested.load()) {
            thread->lock.unlock();
            thread->wake_event.wait(IDLE_POLL_MICROSECONDS);
            thread->lock.lock();
        }
        thread->lock.unlock();
    } while (!thread->exit_requested.load());
}

void split_node(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                Value* best_value, Move* best_move, Depth depth, int move_count, MoveOrderer* orderer,
                NodeKind node_kind, bool cut_node) {
    SplitRecord& record = thread->split_records[thread->split_count.load(std::memory_order_relaxed)];
    fill_split_record(record, thread, board, frame, alpha, beta, *best_value, *best_move, depth, move_count, orderer,
                      node_kind, cut_node);
    record.helper_mask.assign_only(thread->pool_index);

    enter_split_record(ThreadPool.pool_lock, thread, record);
    record.all_helpers_searching.store(true, std::memory_order_relaxed);
    while (SearchThread* helper = find_idle_thread(thread)) {
        helper->active_split.store(&record, std::memory_order_relaxed);
        helper->searching.store(true, std::memory_order_relaxed);
        record.helper_mask.set(helper->pool_index);
        wake_thread(helper);
    }
    search_split_record_as_master(ThreadPool.pool_lock, thread, record, search_thread_idle_loop);
    leave_split_record(ThreadPool.pool_lock, thread, record, board, best_value, best_move);
}

bool can_assist(const SearchThread* thread, const SearchThread* master) { return thread_can_assist(thread, master); }

bool split_chain_cut_off(const SearchThread* thread) { return cut_off_up_the_chain(thread); }

SearchThread* find_idle_thread(const SearchThread* master) { return first_thread_to_assist(ThreadPool.threads, master); }
