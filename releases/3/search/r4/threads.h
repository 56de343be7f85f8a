// The search threads of release 3, seen by every file of quarnel-3 in place
// of release 4's. Every thread object of the pool is a SearchThread (the
// main search thread and the clock thread derive from it, so the clock also
// carries caches it never uses) and runs its own operating-system thread
// for as long as it exists: the most-derived constructor starts it as its
// last step, the destructor stops it (exit flag, wake, join). The pool
// stops a thread simply by deleting it. The lock, wake event, exit flag and
// handle come from the shared ThreadCore, which adds nothing else. The
// pool's calls are release 4's (search/r4/pool_calls.h); "Min Split Depth"
// is doubled into half plies with no special value.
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

class SearchThread : public ThreadCore {
public:
    // A helper of the pool: its index is the pool list's length, and its
    // system thread runs from the end of this constructor on. Refused by
    // the system: "Failed to create thread number N", exit code 1.
    SearchThread();
    // An owner of caches outside the pool (the command loop's evaluation):
    // it never searches, so it runs no system thread.
    explicit SearchThread(int pool_index);
    ~SearchThread() override;
    // Helps at split points (search_thread_idle_loop).
    void idle_loop() override;

    SplitRecord split_records[MAX_SPLIT_RECORDS];
    MaterialCache material_cache;
    EndgameRegistry endgame_registry;
    PawnCache pawn_cache;
    // Read by the other threads' scans for helpers: on a line of their own.
    alignas(CACHE_LINE_SIZE) std::atomic<Board*> active_board{nullptr};
    int pool_index = 0;
    std::atomic<int> deepest_ply{0};
    std::atomic<SplitRecord*> active_split{nullptr};
    std::atomic<int> split_count{0};
    std::atomic<bool> searching{false};

protected:
    // For a derived thread, which starts the system thread itself once its
    // own fields are set.
    struct NotStarted {};
    explicit SearchThread(NotStarted);
    // Starts the system thread on the object's idle loop.
    void start_system_thread();
    // Exit flag, wake under the lock, join; nothing when it never ran or
    // has already been stopped.
    void stop_system_thread();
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
    ~MainSearchThread() override;
    void idle_loop() override;  // main_thread_loop

    // Set by start_search, cleared when the thread goes idle again.
    std::atomic<bool> thinking{true};
};

// Checks the limits of the running search after each wait of its period;
// the driver sets the period when the deepening starts and back to 0 (wait
// without limit) when it ends. Not in the pool's list.
class ClockThread : public SearchThread {
public:
    ClockThread();
    ~ClockThread() override;
    void idle_loop() override;  // clock_thread_loop

    std::atomic<int> period{0};  // milliseconds
    // Held while a limit check runs, so that the main search thread can wait
    // until no check of the ending search is left before the next search.
    Lock check_lock;
};

struct SearchThreadPool : ThreadPoolFields<SearchThread, ClockThread> {};

extern SearchThreadPool ThreadPool;

inline MainSearchThread* main_search_thread(const SearchThreadPool& pool) {
    return static_cast<MainSearchThread*>(pool.threads[0]);
}
