// The steps of a split point that every release takes alike, written once
// over a release's own thread, record and frame types: which record of a
// thread is its newest, which threads may help a master, the cut-off chain,
// filling a record, a master entering and leaving it, and one thread's
// share of the node's move loop on its own copies of the board and frames.
// Each release's split.cpp builds its split_node and idle loop from these
// and keeps what its threads do differently (helper caps, late joins,
// sleeping or polling).
#pragma once

#include <atomic>
#include <cstdint>
#include <iterator>

#include "core/board.h"
#include "core/types.h"
#include "search/sync.h"
#include "search/thread_times.h"

// A helper mask is either one word of plain bits or a wider mask type with
// its own test and clear. Its bits are read without a lock by the scans for
// helpers and changed only under the record's lock.
inline bool mask_holds(const std::atomic<uint64_t>& mask, int index) {
    return (mask.load(std::memory_order_relaxed) >> index) & 1;
}
template <class Mask>
bool mask_holds(const Mask& mask, int index) {
    return mask.test(index);
}
inline void mask_drop(std::atomic<uint64_t>& mask, int index) {
    mask.fetch_and(~(uint64_t(1) << index), std::memory_order_relaxed);
}
template <class Mask>
void mask_drop(Mask& mask, int index) {
    mask.clear(index);
}

// The thread's newest split record in use (its records form a stack), or
// null when it has none.
template <class Thread>
auto* newest_split_record(Thread* thread) {
    const int in_use = thread->split_count.load(std::memory_order_relaxed);
    auto* newest = in_use > 0 && in_use <= int(std::size(thread->split_records))
                       ? &thread->split_records[in_use - 1]
                       : nullptr;
    return newest;
}

// True when `thread` may help `master`: it is not searching and either has
// no record in use or works for the master at its newest record (a master
// waiting for its helpers helps only the threads that work for it).
template <class Thread>
bool thread_can_assist(const Thread* thread, const Thread* master) {
    // Acquire: a thread seen idle has cleared its board first (see
    // search_split_share and leave_share).
    if (thread->searching.load(std::memory_order_acquire)) return false;
    const auto* newest = newest_split_record(thread);
    return !newest || mask_holds(newest->helper_mask, master->pool_index);
}

// The first thread of the list, in pool order, that can help `master`.
template <class Threads, class Thread>
Thread* first_thread_to_assist(const Threads& threads, const Thread* master) {
    for (Thread* thread : threads)
        if (thread_can_assist(thread, master)) return thread;
    return nullptr;
}

// True when the record the thread works at, or any record above it, has
// been cut off.
template <class Thread>
bool cut_off_up_the_chain(const Thread* thread) {
    for (const auto* record = thread->active_split.load(std::memory_order_relaxed); record; record = record->parent)
        if (record->cut_off.load(std::memory_order_relaxed)) return true;
    return false;
}

// The fields of a record that every release fills alike at a split, before
// any other thread can see the record; the helper mask and a release's own
// fields are the caller's.
template <class Record, class Thread, class Frame, class Orderer, class Kind>
void fill_split_record(Record& record, Thread* master, const Board& board, Frame* frame, Value alpha, Value beta,
                       Value best_value, Move best_move, Depth depth, int move_count, Orderer* orderer,
                       Kind node_kind, bool cut_node) {
    record.master = master;
    record.parent = master->active_split.load(std::memory_order_relaxed);
    record.depth = depth;
    record.best_value = best_value;
    record.best_move = best_move;
    record.alpha.store(alpha, std::memory_order_relaxed);
    record.beta = beta;
    record.move_count = move_count;
    record.node_kind = node_kind;
    // A release whose records keep no cut-node flag passes false.
    if constexpr (requires { record.cut_node; }) record.cut_node = cut_node;
    record.orderer = orderer;
    record.nodes = 0;
    record.cut_off.store(false, std::memory_order_relaxed);
    record.frames = frame;
    record.board = &board;
}

// The master takes the pool lock, then the record's lock, and makes the
// record its newest and the one it works at; its own board is no longer
// counted by itself (its share runs on a copy). Returns with both held.
template <class Thread, class Record>
void enter_split_record(Lock& pool_lock, Thread* master, Record& record) {
    pool_lock.lock();
    record.lock.lock();
    master->split_count.fetch_add(1, std::memory_order_relaxed);
    master->active_split.store(&record, std::memory_order_relaxed);
    master->active_board.store(nullptr, std::memory_order_release);
}

// After the enlisting, with both locks held: the master releases them and
// runs its idle loop, which starts at once on its own share (its
// `searching` is still set) and returns once every thread has left the
// record; then it takes both locks again.
template <class Thread, class Record>
void search_split_record_as_master(Lock& pool_lock, Thread* master, Record& record, void (*idle_loop)(Thread*)) {
    record.lock.unlock();
    pool_lock.unlock();
    {
        // Waiting here, except while it searches a share (its own or a
        // helper's), which counts as searching.
        ThreadActivityScope waiting(ACTIVITY_AWAITING_HELPERS);
        idle_loop(master);
    }
    pool_lock.lock();
    record.lock.lock();
}

// With the pool lock and the record's lock held, once every thread has left
// the record: the master searches its node again, the record's nodes go to
// the node's board and its best value and move back to the node. Releases
// both locks.
template <class Thread, class Record>
void leave_split_record(Lock& pool_lock, Thread* master, Record& record, Board& board, Value* best_value,
                        Move* best_move) {
    master->searching.store(true, std::memory_order_relaxed);
    master->split_count.fetch_sub(1, std::memory_order_relaxed);
    master->active_split.store(record.parent, std::memory_order_relaxed);
    master->active_board.store(&board, std::memory_order_release);
    // The clock thread may be reading this counter for a node limit.
    std::atomic_ref<uint64_t> counter(board.nodes);
    counter.store(counter.load(std::memory_order_relaxed) + record.nodes, std::memory_order_relaxed);
    fold_thread_nodes(record.nodes);
    *best_move = record.best_move;
    *best_value = record.best_value;
    record.lock.unlock();
    pool_lock.unlock();
}

// A release's move loop at a split point.
template <class Frame>
using SplitLoop = Value (*)(Board& board, Frame* frame, Value alpha, Value beta, Depth depth, bool cut_node);

// The split loops of a release, indexed by the record's node kind (root,
// PV, non-PV).
template <class Frame>
struct SplitLoops {
    SplitLoop<Frame> by_kind[3];
};

// The cut-node flag a record passes to its split loops: false for a
// release whose records keep none.
template <class Record>
bool record_cut_node(const Record& record) {
    if constexpr (requires { record.cut_node; })
        return record.cut_node;
    else
        return false;
}

// One thread's share of a record: on its own copy of the master's board
// and a frame array that starts with copies of the FRAMES_BEFORE frames
// before the node's, the node's own (pointing to the record) and the two
// after it, the loop of the record's node kind with the record's alpha,
// beta, depth and cut-node flag. Takes the record's lock and returns with it
// held, after the thread's board has been cleared (below), with the copy's
// node count. FRAME_COUNT is the length of the release's frame arrays.
template <int FRAME_COUNT, int FRAMES_BEFORE = 2, class Thread, class Record, class Frame>
uint64_t search_split_share(Thread* thread, Record* record, const SplitLoops<Frame>& loops) {
    static_assert(FRAMES_BEFORE + 3 <= FRAME_COUNT);
    ThreadActivityScope searching(ACTIVITY_SEARCHING);
    Board copy;
    copy_board(copy, *record->board);
    copy.owner_thread = thread;

    Frame frames[FRAME_COUNT];
    for (int i = 0; i < FRAMES_BEFORE + 3; ++i) frames[i] = record->frames[i - FRAMES_BEFORE];
    frames[FRAMES_BEFORE].split_record = record;

    record->lock.lock();
    // Released so that the clock's node sum, which may read the copy as soon
    // as it sees the pointer, sees it whole.
    thread->active_board.store(&copy, std::memory_order_release);
    loops.by_kind[record->node_kind](copy, frames + FRAMES_BEFORE, record->alpha.load(std::memory_order_relaxed),
                                     record->beta, record->depth, record_cut_node(*record));
    // The board first: once the caller clears `searching` a master may
    // enlist the thread at another record, where the clock's node sum would
    // otherwise find this copy, which dies when the share returns.
    thread->active_board.store(nullptr, std::memory_order_release);
    count_share_nodes(copy.nodes);
    return copy.nodes;
}

// The end of a share, with the record's lock held: the thread is idle (a
// release store, read with acquire by thread_can_assist) and its bit leaves
// the record's mask, and the share's nodes go to the record.
template <class Thread, class Record>
void leave_share(Thread* thread, Record* record, uint64_t nodes) {
    thread->searching.store(false, std::memory_order_release);
    mask_drop(record->helper_mask, thread->pool_index);
    record->nodes += nodes;
}
