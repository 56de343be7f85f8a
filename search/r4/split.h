// Split points of release 4: a searching thread (the master) shares the
// rest of a node's move loop with idle threads at one of its split records
// (each thread owns a stack of them). The master enlists at most
// "Max Threads per Split Point" threads, itself included; idle threads
// sleep or poll for work as the pool says, and a thread that finishes its
// share never joins another thread's record by itself.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/types.h"
#include "search/r4/search.h"
#include "search/sync.h"

struct Board;
struct MoveOrderer;
class SearchThread;
struct SearchThreadPool;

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

// Shares the rest of the node's move loop with the threads that can help
// and searches it together with them; returns when all are done. On return
// *best_value, *best_move and the board's node counter hold the combined
// results. When no thread could be enlisted after all (another master was
// quicker), returns at once with the node's values unchanged and the moves
// left in the orderer for the node's own loop. The caller has checked the
// split depth and that the thread has a free record. `threat_move` is the
// node's null-move threat (MOVE_NONE in root and PV nodes).
void split_node(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                Value* best_value, Move* best_move, Depth depth, Move threat_move, int move_count,
                MoveOrderer* orderer, NodeKind node_kind, bool cut_node);

// With the pool lock and the record's lock held: enlists the first threads
// of the pool, in pool order, that can help the master at `record`, until
// the record holds the pool's max_threads_per_split threads (the master
// included) or none is left. Returns the number of threads at the record.
int enlist_helpers(SearchThreadPool& pool, SearchThread* master, SplitRecord& record);

// The idle loop of every search thread but the main one, and the loop a
// master runs inside split_node: searches shares of split records while the
// thread has work; without work it sleeps on its event while the pool's
// sleep_while_idle is set and polls otherwise. A master returns once every
// thread has left its newest record.
void search_thread_idle_loop(SearchThread* thread);

// True when `thread` may help `master`: it is not searching and either has
// no record in use or works for the master at its newest record.
bool can_assist(const SearchThread* thread, const SearchThread* master);

// The first pool thread, in pool order, that can help `master`; null if none.
SearchThread* find_idle_thread(const SearchThread* master);

// True when the record the thread works at, or any record above it, has
// been cut off: the searches below must abandon their move loops.
bool split_chain_cut_off(const SearchThread* thread);
