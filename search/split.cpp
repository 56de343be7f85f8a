#include "search/split.h"

#include <mutex>

#include "core/board.h"
#include "search/search.h"
#include "search/threads.h"

namespace {

// How long a thread without work polls for an enlisting or for its helpers'
// last report before it sleeps. Work at split points comes in bursts, and a
// thread woken from sleep would start late on every share.
constexpr int64_t IDLE_POLL_MICROSECONDS = 2000;

SplitRecord* newest_record(const SearchThread* thread) {
    int in_use = thread->split_count.load(std::memory_order_relaxed);
    if (in_use <= 0 || in_use > MAX_SPLIT_RECORDS) return nullptr;
    return const_cast<SplitRecord*>(&thread->split_records[in_use - 1]);
}

// Searches the thread's share of record R on its own copy of the board and
// of the frames around the node. Returns with R's lock held.
void search_share(SearchThread* thread, SplitRecord* record) {
    Board copy;
    copy_board(copy, *record->board);
    copy.owner_thread = thread;

    SearchFrame frames[SEARCH_FRAME_COUNT];
    for (int i = 0; i < 5; ++i) frames[i] = record->frames[i - 2];
    frames[2].split_record = record;

    record->lock.lock();
    // Released so that the clock's node sum, which may read the copy as soon
    // as it sees the pointer, sees it whole.
    thread->active_board.store(&copy, std::memory_order_release);
    Value alpha = record->alpha.load(std::memory_order_relaxed);
    switch (record->node_kind) {
    case NODE_ROOT:
        search_root_at_split(copy, frames + 2, alpha, record->beta, record->depth, record->cut_node);
        break;
    case NODE_PV:
        search_pv_at_split(copy, frames + 2, alpha, record->beta, record->depth, record->cut_node);
        break;
    default:
        search_non_pv_at_split(copy, frames + 2, alpha, record->beta, record->depth, record->cut_node);
        break;
    }

    // Counted before the thread leaves the record, so that the search cannot
    // end (and the pool cannot be resized) before the late-join scan that
    // follows has finished reading the thread list.
    ThreadPool.finishing_helpers.fetch_add(1, std::memory_order_relaxed);
    // The board first: once `searching` is clear a master may enlist the
    // thread at another record, where the clock's node sum would otherwise
    // find this copy, which dies when the share returns.
    thread->active_board.store(nullptr, std::memory_order_release);
    thread->searching.store(false, std::memory_order_release);
    record->helper_mask.clear(thread->pool_index);
    record->all_helpers_searching.store(false, std::memory_order_relaxed);
    record->nodes += copy.nodes;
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

void SearchThread::idle_loop() { search_thread_idle_loop(this); }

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
    record.master = thread;
    record.parent = thread->active_split.load(std::memory_order_relaxed);
    record.helper_mask.assign_only(thread->pool_index);
    record.depth = depth;
    record.best_value = *best_value;
    record.best_move = *best_move;
    record.alpha.store(alpha, std::memory_order_relaxed);
    record.beta = beta;
    record.move_count = move_count;
    record.node_kind = node_kind;
    record.cut_node = cut_node;
    record.orderer = orderer;
    record.nodes = 0;
    record.cut_off.store(false, std::memory_order_relaxed);
    record.frames = frame;
    record.board = &board;

    ThreadPool.pool_lock.lock();
    record.lock.lock();
    record.all_helpers_searching.store(true, std::memory_order_relaxed);
    thread->split_count.fetch_add(1, std::memory_order_relaxed);
    thread->active_split.store(&record, std::memory_order_relaxed);
    thread->active_board.store(nullptr, std::memory_order_release);

    while (SearchThread* helper = find_idle_thread(thread)) {
        helper->active_split.store(&record, std::memory_order_relaxed);
        helper->searching.store(true, std::memory_order_relaxed);
        record.helper_mask.set(helper->pool_index);
        wake_thread(helper);
    }
    record.lock.unlock();
    ThreadPool.pool_lock.unlock();

    // The master's `searching` is still set, so it starts on its own share
    // at once; it returns when every thread has left the record.
    search_thread_idle_loop(thread);

    ThreadPool.pool_lock.lock();
    record.lock.lock();
    thread->searching.store(true, std::memory_order_relaxed);
    thread->split_count.fetch_sub(1, std::memory_order_relaxed);
    thread->active_split.store(record.parent, std::memory_order_relaxed);
    thread->active_board.store(&board, std::memory_order_release);
    // The clock thread may be reading this counter for a node limit.
    std::atomic_ref<uint64_t> counter(board.nodes);
    counter.store(counter.load(std::memory_order_relaxed) + record.nodes, std::memory_order_relaxed);
    *best_move = record.best_move;
    *best_value = record.best_value;
    record.lock.unlock();
    ThreadPool.pool_lock.unlock();
}

bool can_assist(const SearchThread* thread, const SearchThread* master) {
    // Acquire: a thread seen idle has cleared its board (see search_share).
    if (thread->searching.load(std::memory_order_acquire)) return false;
    const SplitRecord* newest = newest_record(thread);
    return !newest || newest->helper_mask.test(master->pool_index);
}

bool split_chain_cut_off(const SearchThread* thread) {
    for (const SplitRecord* record = thread->active_split.load(std::memory_order_relaxed); record;
         record = record->parent)
        if (record->cut_off.load(std::memory_order_relaxed)) return true;
    return false;
}

SearchThread* find_idle_thread(const SearchThread* master) {
    for (SearchThread* thread : ThreadPool.threads)
        if (can_assist(thread, master)) return thread;
    return nullptr;
}
