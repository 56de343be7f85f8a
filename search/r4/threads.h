// The search threads of release 4, the clock thread with its per-search
// period, the pool that owns them, and the hand-over of a search from the
// command loop to the main search thread (search/r4/pool_calls.h lists
// what the command loop calls).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/endgame_registry.h"
#include "eval/r4/material.h"
#include "eval/r4/pawns.h"
#include "protocol/r4/uci.h"
#include "search/r4/pool_calls.h"
#include "search/r4/split.h"
#include "search/sync.h"
#include "search/thread_core.h"

// A search thread. It owns the caches the evaluation reads through
// board.owner_thread, so it also serves as a cache owner without ever
// starting its operating-system thread (construct it on the heap: the
// caches are a few megabytes).
class SearchThread : public ThreadCore {
public:
    explicit SearchThread(int index = 0);
    ~SearchThread() override;
    // Helps at split points (search_thread_idle_loop).
    void idle_loop() override;

    SplitRecord split_records[MAX_SPLIT_RECORDS];
    MaterialCache material_cache;
    EndgameRegistry endgame_registry;
    PawnCache pawn_cache;
    // Read by the other threads' scans for helpers: on a line of their own,
    // apart from the caches above.
    alignas(CACHE_LINE_SIZE) std::atomic<Board*> active_board{nullptr};  // the board the thread is searching
    int pool_index = 0;                              // position in the pool, its helper-mask bit
    std::atomic<int> deepest_ply{0};                 // selective depth of this search
    std::atomic<SplitRecord*> active_split{nullptr}; // the record the thread works at
    std::atomic<int> split_count{0};                 // own records in use
    std::atomic<bool> searching{false};              // has work
};

// Raises the thread's selective depth; written only by its own thread.
inline void raise_deepest_ply(SearchThread* thread, int ply) {
    if (ply > thread->deepest_ply.load(std::memory_order_relaxed))
        thread->deepest_ply.store(ply, std::memory_order_relaxed);
}

// Pool position 0: runs each whole search from hand-over to "bestmove".
class MainSearchThread : public SearchThread {
public:
    MainSearchThread();
    void idle_loop() override;  // main_thread_loop

    // Set by start_search, cleared when the thread goes idle again.
    std::atomic<bool> thinking{true};
};

// Checks the time and node limits of the running search after each wait of
// its period; the search driver sets the period when the deepening starts
// and sets it back to 0 (wait without limit) when it ends.
class ClockThread : public ThreadCore {
public:
    void idle_loop() override;  // clock_thread_loop

    std::atomic<int> period{0};  // milliseconds; 0 while no search runs
    // Held while a limit check runs, so that the main search thread can wait
    // until no check of the ending search is left before the next search.
    Lock check_lock;
};

struct SearchThreadPool : ThreadPoolFields<SearchThread, ClockThread> {};

// The one pool of the process.
extern SearchThreadPool ThreadPool;

inline MainSearchThread* main_search_thread(const SearchThreadPool& pool) {
    return static_cast<MainSearchThread*>(pool.threads[0]);
}

MainSearchThread* spawn_main_thread();
ClockThread* spawn_clock_thread();
SearchThread* spawn_search_thread(int pool_index);

// The split depth "Min Split Depth" (plies) gives a pool of `threads`
// threads, in half plies.
Depth min_split_depth_for(int option_plies, int threads);
