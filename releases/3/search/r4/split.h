// Split points of release 3, seen by every file of quarnel-3 in place of
// release 4's: the records carry no cut-node flag (the split loops are
// always given false), and a helper copies four frames of the master's (the
// one before the node's, the node's own and the two after it).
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

// Split records per thread, used as a stack by the thread's own splits.
constexpr int MAX_SPLIT_RECORDS = 8;
// The helper mask has one bit per pool thread.
constexpr int MAX_POOL_THREADS = 64;

// Set up before any other thread sees the record and constant while it is
// in use, but for the fields below the lock (changed under it at every
// move) and the cut-off flag (written once, read by every node below).
struct alignas(CACHE_LINE_SIZE) SplitRecord {
    const Board* board = nullptr;        // the master's board at the node; helpers copy it
    SearchFrame* frames = nullptr;       // the master's frame of the node
    SearchThread* master = nullptr;
    Depth depth = 0;
    Value beta = 0;
    NodeKind node_kind = NODE_ROOT;
    Move threat_move = MOVE_NONE;        // passed through to the split searches
    MoveOrderer* orderer = nullptr;      // the node's remaining moves, for every thread here
    SplitRecord* parent = nullptr;       // the master's record when it split
    alignas(CACHE_LINE_SIZE) Lock lock;
    std::atomic<uint64_t> helper_mask{0};  // pool indices of the threads here, the master's too
    uint64_t nodes = 0;                  // nodes of the shares already finished
    std::atomic<Value> alpha{0};
    Value best_value = 0;
    Move best_move = MOVE_NONE;
    int move_count = 0;
    alignas(CACHE_LINE_SIZE) std::atomic<bool> cut_off{false};
};

// Searches the rest of the node's move loop together with the threads that
// can help, at most "Max Threads per Split Point" with the master. Called
// with the depth at least the pool's minimum split depth and a free record.
// Returns with the combined best value and move and the helpers' nodes
// added to the board; with no helper enlisted, at once and unchanged.
void split_node(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                Value* best_value, Move* best_move, Depth depth, Move threat_move, int move_count,
                MoveOrderer* orderer, NodeKind node_kind);

// With the pool lock and the record's lock held: enlists helpers in pool
// order up to the pool's cap; returns the number of threads at the record.
int enlist_helpers(SearchThreadPool& pool, SearchThread* master, SplitRecord& record);

// The idle loop of the helpers, also run by a master inside split_node
// until every helper has left its newest record.
void search_thread_idle_loop(SearchThread* thread);

// Not searching, and either no record in use or the master among the
// threads of its newest record; read without locks.
bool can_assist(const SearchThread* thread, const SearchThread* master);

// The first pool thread that can help `master`, or null.
SearchThread* find_idle_thread(const SearchThread* master);

// Whether the thread's record or any record above it has been cut off.
bool split_chain_cut_off(const SearchThread* thread);
