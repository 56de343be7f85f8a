// Split points: a searching thread (the master) shares the rest of a node's
// move loop with idle threads. Each thread owns a stack of split records;
// helpers take moves from the master's move orderer under the record's lock
// and report their results into the record.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/types.h"
#include "search/search.h"
#include "search/sync.h"

struct Board;
struct SearchFrame;
struct MoveOrderer;
struct SearchThread;

// Most split records in use per thread at once.
constexpr int MAX_SPLIT_RECORDS = 8;
// Most threads in the pool; one helper-mask bit per thread.
constexpr int MAX_POOL_THREADS = 128;

// A set of pool indices (0..127). Its words are read without a lock by the
// scans for helpers; they are changed only under the record's lock.
struct HelperMask {
    std::atomic<uint64_t> words[2] = {0, 0};

    bool test(int index) const {
        return (words[index >> 6].load(std::memory_order_relaxed) >> (index & 63)) & 1;
    }
    void set(int index) {
        words[index >> 6].fetch_or(uint64_t(1) << (index & 63), std::memory_order_relaxed);
    }
    void clear(int index) {
        words[index >> 6].fetch_and(~(uint64_t(1) << (index & 63)), std::memory_order_relaxed);
    }
    void assign_only(int index) {
        words[0].store(0, std::memory_order_relaxed);
        words[1].store(0, std::memory_order_relaxed);
        set(index);
    }
    bool empty() const {
        return words[0].load(std::memory_order_relaxed) == 0 && words[1].load(std::memory_order_relaxed) == 0;
    }
};

// Three cache lines: the set-up fields, read by every thread at the record
// and not written while it is in use; the fields the threads change under
// the lock at every move; and the cut-off flag, which every node below the
// record reads and which is written once.
struct alignas(CACHE_LINE_SIZE) SplitRecord {
    const Board* board = nullptr;        // the master's board at the node (helpers copy it)
    SearchFrame* frames = nullptr;       // the master's frame of the node
    SearchThread* master = nullptr;
    Depth depth = 0;
    Value beta = 0;
    NodeKind node_kind = NODE_ROOT;
    bool cut_node = false;
    MoveOrderer* orderer = nullptr;      // the node's orderer, shared by every thread here
    SplitRecord* parent = nullptr;       // the record the master worked at when it split
    alignas(CACHE_LINE_SIZE) Lock lock;  // guards the fields below
    HelperMask helper_mask;              // threads working here, the master included
    std::atomic<bool> all_helpers_searching{false};  // late joins accepted only while set
    uint64_t nodes = 0;                  // nodes of the threads that finished their share
    std::atomic<Value> alpha{0};         // read without the lock before zero-window searches
    Value best_value = 0;
    Move best_move = MOVE_NONE;
    int move_count = 0;
    alignas(CACHE_LINE_SIZE) std::atomic<bool> cut_off{false};  // read without the lock by split_chain_cut_off
};

// Shares the rest of the node's move loop with every thread that can help,
// searches it together with them and returns when all are done. On return
// *best_value, *best_move and the board's node counter hold the combined
// results. The caller has checked the split depth and that the thread has a
// free record.
void split_node(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                Value* best_value, Move* best_move, Depth depth, int move_count, MoveOrderer* orderer,
                NodeKind node_kind, bool cut_node);

// The idle loop of every search thread but the main one, and the loop a
// master runs inside split_node: searches shares of split records while the
// thread has work, joins late where it can, sleeps otherwise. A master
// returns once every thread has left its newest record.
void search_thread_idle_loop(SearchThread* thread);

// True when `thread` may help `master`: it is not searching and either has
// no record in use or works for the master at its newest record.
bool can_assist(const SearchThread* thread, const SearchThread* master);

// True when the record the thread works at, or any record above it, has
// been cut off: the searches below must abandon their move loops.
bool split_chain_cut_off(const SearchThread* thread);

// The first pool thread, in pool order, that can help `master`; null if none.
SearchThread* find_idle_thread(const SearchThread* master);
