#include "search/r4/split.h"

#include <cstdint>
#include <mutex>

#include "core/board.h"
#include "search/r4/search.h"
#include "search/r4/threads.h"
#include "search/split_steps.h"

namespace {

constexpr SplitLoops<SearchFrame> SPLIT_LOOPS = {{search_root_at_split, search_pv_at_split, search_non_pv_at_split}};

inline uint64_t bit_of(const SearchThread* thread) { return uint64_t(1) << thread->pool_index; }

inline bool sleeping_allowed() { return ThreadPool.sleep_while_idle.load(std::memory_order_relaxed); }

// Searches the thread's share of the record it was enlisted at, on its own
// copy of the board and of the frames around the node, and leaves the
// record. A sleeping master is woken by the last thread to leave; a polling
// one sees the empty mask by itself.
void search_share(SearchThread* thread) {
    SplitRecord* record;
    {
        std::lock_guard<Lock> pool_guard(ThreadPool.pool_lock);
        record = thread->active_split.load(std::memory_order_relaxed);
    }
    const uint64_t nodes = search_split_share<SEARCH_FRAME_COUNT>(thread, record, SPLIT_LOOPS);
    leave_share(thread, record, nodes);
    if (sleeping_allowed() && thread != record->master && record->helper_mask.load(std::memory_order_relaxed) == 0)
        wake_thread(record->master);
    record->lock.unlock();
}

// Whether every thread has left the record; the mask read without the lock
// is confirmed under it, so that the last thread to leave has let go of the
// record before its master takes it back.
bool record_is_done(SplitRecord& record) {
    if (record.helper_mask.load(std::memory_order_relaxed) != 0) return false;
    std::lock_guard<Lock> guard(record.lock);
    return record.helper_mask.load(std::memory_order_relaxed) == 0;
}

}  // namespace

void search_thread_idle_loop(SearchThread* thread) {
    // A master inside split_node waits for its own newest record.
    SplitRecord* const awaited =
        thread->split_count.load(std::memory_order_relaxed) > 0 ? thread->active_split.load() : nullptr;

    uint32_t idle_rounds = 0;
    for (;;) {
        // Sleep while there is no work and the pool lets idle threads sleep.
        while ((!thread->searching.load(std::memory_order_acquire) && sleeping_allowed()) ||
               thread->exit_requested.load()) {
            if (thread->exit_requested.load()) return;
            thread->lock.lock();
            if (awaited && awaited->helper_mask.load(std::memory_order_relaxed) == 0) {
                thread->lock.unlock();
                break;
            }
            if (!thread->searching.load(std::memory_order_relaxed) && !thread->exit_requested.load()) {
                thread->lock.unlock();
                thread->wake_event.wait();
                thread->lock.lock();
            }
            thread->lock.unlock();
        }

        if (thread->searching.load(std::memory_order_acquire)) {
            search_share(thread);
            idle_rounds = 0;
        } else {
            poll_pause(++idle_rounds);
        }
        if (awaited && record_is_done(*awaited)) return;
    }
}

int enlist_helpers(SearchThreadPool& pool, SearchThread* master, SplitRecord& record) {
    int threads_here = 1;
    while (threads_here < pool.max_threads_per_split) {
        SearchThread* helper = first_thread_to_assist(pool.threads, master);
        if (!helper) break;
        helper->active_split.store(&record, std::memory_order_relaxed);
        helper->searching.store(true, std::memory_order_relaxed);
        record.helper_mask.fetch_or(bit_of(helper), std::memory_order_relaxed);
        wake_thread(helper);
        ++threads_here;
    }
    return threads_here;
}

void split_node(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                Value* best_value, Move* best_move, Depth depth, Move threat_move, int move_count,
                MoveOrderer* orderer, NodeKind node_kind, bool cut_node) {
    SplitRecord& record = thread->split_records[thread->split_count.load(std::memory_order_relaxed)];
    fill_split_record(record, thread, board, frame, alpha, beta, *best_value, *best_move, depth, move_count, orderer,
                      node_kind, cut_node);
    record.threat_move = threat_move;
    record.helper_mask.store(bit_of(thread), std::memory_order_relaxed);

    enter_split_record(ThreadPool.pool_lock, thread, record);
    // With no thread free after all, the node's own loop goes on with the
    // moves left in its orderer.
    if (enlist_helpers(ThreadPool, thread, record) > 1)
        search_split_record_as_master(ThreadPool.pool_lock, thread, record, search_thread_idle_loop);
    leave_split_record(ThreadPool.pool_lock, thread, record, board, best_value, best_move);
}

bool can_assist(const SearchThread* thread, const SearchThread* master) { return thread_can_assist(thread, master); }

SearchThread* find_idle_thread(const SearchThread* master) { return first_thread_to_assist(ThreadPool.threads, master); }

bool split_chain_cut_off(const SearchThread* thread) { return cut_off_up_the_chain(thread); }
