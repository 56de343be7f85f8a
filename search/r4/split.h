// The split records of release 4: a searching thread (the master) shares
// the rest of a node's move loop with idle threads at one of them. Each
// thread owns a stack of them.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/types.h"
#include "search/r4/search.h"
#include "search/sync.h"

struct Board;
struct MoveOrderer;
class SearchThread;

// Most split records in use per thread at once.
constexpr int MAX_SPLIT_RECORDS = 8;
// Most threads in the pool; one helper-mask bit per thread.
constexpr int MAX_POOL_THREADS = 64;

// The set-up fields are read by every thread at the record and not written
// while it is in use; the fields below the lock change under it at every
// move; the cut-off flag, which every node below the record reads, is
// written once.
struct alignas(CACHE_LINE_SIZE) SplitRecord {
    const Board* board = nullptr;        // the master's board at the node (helpers copy it)
    SearchFrame* frames = nullptr;       // the master's frame of the node
    SearchThread* master = nullptr;
    Depth depth = 0;                     // half plies
    Value beta = 0;
    NodeKind node_kind = NODE_ROOT;
    Move threat_move = MOVE_NONE;        // the opponent's refutation of the null move at the node
    bool cut_node = false;
    MoveOrderer* orderer = nullptr;      // the node's orderer, shared by every thread here
    SplitRecord* parent = nullptr;       // the record the master worked at when it split
    alignas(CACHE_LINE_SIZE) Lock lock;  // guards the fields below
    std::atomic<uint64_t> helper_mask{0};  // threads working here by pool index, the master included
    uint64_t nodes = 0;                  // nodes of the threads that finished their share
    std::atomic<Value> alpha{0};         // read without the lock before zero-window searches
    Value best_value = 0;
    Move best_move = MOVE_NONE;
    int move_count = 0;
    alignas(CACHE_LINE_SIZE) std::atomic<bool> cut_off{false};  // read without the lock by split_chain_cut_off
};

// True when the record the thread works at, or any record above it, has
// been cut off: the searches below must abandon their move loops.
bool split_chain_cut_off(const SearchThread* thread);
