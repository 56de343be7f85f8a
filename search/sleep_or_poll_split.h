// The helper's side of a split point for the releases whose idle threads
// sleep on their event or poll for work as the pool's sleep_while_idle
// says, and never join a record by themselves: a master enlists helpers in
// pool order up to the pool's cap per record, each searches its share on
// its own copies, and the master waits inside its own idle loop until all
// have left. Written once over a release's pool, thread, record and frame
// types; FRAMES_BEFORE is how many frames before the node a helper copies.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "search/split_steps.h"
#include "search/sync.h"
#include "search/thread_core.h"

template <class Thread>
uint64_t helper_bit(const Thread* thread) {
    return uint64_t(1) << thread->pool_index;
}

// Searches the thread's share of the record it was enlisted at and leaves
// the record. A sleeping master is woken by the last thread to leave; a
// polling one sees the empty mask by itself.
template <int FRAME_COUNT, int FRAMES_BEFORE, class Pool, class Thread, class Frame>
void search_enlisted_share(Pool& pool, Thread* thread, const SplitLoops<Frame>& loops) {
    decltype(thread->active_split.load()) record;
    {
        std::lock_guard<Lock> pool_guard(pool.pool_lock);
        record = thread->active_split.load(std::memory_order_relaxed);
    }
    const uint64_t nodes = search_split_share<FRAME_COUNT, FRAMES_BEFORE>(thread, record, loops);
    leave_share(thread, record, nodes);
    if (pool.sleep_while_idle.load(std::memory_order_relaxed) && thread != record->master &&
        record->helper_mask.load(std::memory_order_relaxed) == 0)
        wake_thread(record->master);
    record->lock.unlock();
}

// Whether every thread has left the record; the mask read without the lock
// is confirmed under it, so that the last thread to leave has let go of the
// record before its master takes it back.
template <class Record>
bool record_is_done(Record& record) {
    if (record.helper_mask.load(std::memory_order_relaxed) != 0) return false;
    std::lock_guard<Lock> guard(record.lock);
    return record.helper_mask.load(std::memory_order_relaxed) == 0;
}

// The idle loop of every search thread but the main one, and the loop a
// master runs inside split_node: shares of split records while the thread
// has work; without work it sleeps on its event while the pool lets idle
// threads sleep and polls otherwise. A master returns once every thread has
// left its newest record; any thread returns when told to exit.
template <int FRAME_COUNT, int FRAMES_BEFORE, class Pool, class Thread, class Frame>
void sleep_or_poll_idle_loop(Pool& pool, Thread* thread, const SplitLoops<Frame>& loops) {
    // A master inside split_node waits for its own newest record.
    auto* const awaited =
        thread->split_count.load(std::memory_order_relaxed) > 0 ? thread->active_split.load() : nullptr;

    uint32_t idle_rounds = 0;
    for (;;) {
        while ((!thread->searching.load(std::memory_order_acquire) &&
                pool.sleep_while_idle.load(std::memory_order_relaxed)) ||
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
            search_enlisted_share<FRAME_COUNT, FRAMES_BEFORE>(pool, thread, loops);
            idle_rounds = 0;
        } else {
            poll_pause(++idle_rounds);
        }
        if (awaited && record_is_done(*awaited)) return;
    }
}

// With the pool lock and the record's lock held: enlists the first threads
// of the pool, in pool order, that can help the master at `record`, until
// the record holds the pool's max_threads_per_split threads (the master
// included) or none is left. Returns the number of threads at the record.
template <class Pool, class Thread, class Record>
int enlist_up_to_cap(Pool& pool, Thread* master, Record& record) {
    int threads_here = 1;
    while (threads_here < pool.max_threads_per_split) {
        Thread* helper = first_thread_to_assist(pool.threads, master);
        if (!helper) break;
        helper->active_split.store(&record, std::memory_order_relaxed);
        helper->searching.store(true, std::memory_order_relaxed);
        record.helper_mask.fetch_or(helper_bit(helper), std::memory_order_relaxed);
        wake_thread(helper);
        ++threads_here;
    }
    return threads_here;
}

// A master's split of the node it filled `record` for: enlists helpers and,
// when at least one came, searches the record with them; then takes the
// record's results back into the node. `idle_loop` is the release's idle
// loop, which the master runs while it waits.
template <class Pool, class Thread, class Record>
void split_with_helpers(Pool& pool, Thread* master, Record& record, Board& board, Value* best_value,
                        Move* best_move, void (*idle_loop)(Thread*)) {
    record.helper_mask.store(helper_bit(master), std::memory_order_relaxed);
    enter_split_record(pool.pool_lock, master, record);
    // With no thread free after all, the node's own loop goes on with the
    // moves left in its orderer.
    if (enlist_up_to_cap(pool, master, record) > 1)
        search_split_record_as_master(pool.pool_lock, master, record, idle_loop);
    leave_split_record(pool.pool_lock, master, record, board, best_value, best_move);
}
