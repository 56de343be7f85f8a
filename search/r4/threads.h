// The search threads of release 4, the clock thread with its per-search
// period, the pool that owns them, and the hand-over of a search from the
// command loop to the main search thread.
//
// What the command loop calls:
//   "go"                  end_running_search(); start_search(ThreadPool, board, limits, moves, holder);
//   "stop", "quit"        halt_search();
//   "ponderhit"           ponderhit_search();
//   end of the loop       wait_search_finished(ThreadPool);
//   "bench", "perft", an accepted "setoption" of "Hash", "Threads",
//   "Min Split Depth" or "Max Threads per Split Point"
//                         end_running_search() first, then the command.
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

// Every node reads the thread list and the split settings, so they stay on
// a line that the lock, written at every split, never touches.
struct SearchThreadPool {
    std::vector<SearchThread*> threads;        // position 0 is the MainSearchThread
    std::atomic<bool> sleep_while_idle{true};  // idle threads sleep (else they poll for work)
    Depth min_split_depth = 8;                 // half plies
    int max_threads_per_split = 5;             // the master included
    alignas(CACHE_LINE_SIZE) Lock pool_lock;   // split set-up, node counting
    alignas(CACHE_LINE_SIZE) AutoResetEvent pool_event;  // signalled each time the main thread goes idle
    ClockThread* clock_thread = nullptr;
};

// The one pool of the process.
extern SearchThreadPool ThreadPool;

inline MainSearchThread* main_search_thread(const SearchThreadPool& pool) {
    return static_cast<MainSearchThread*>(pool.threads[0]);
}

MainSearchThread* spawn_main_thread();
ClockThread* spawn_clock_thread();
SearchThread* spawn_search_thread(int pool_index);

// Start-up: the clock thread, the main search thread, then the helpers
// that "Threads" asks for.
void init_thread_pool(SearchThreadPool& pool);
// Re-reads "Threads", "Min Split Depth" and "Max Threads per Split Point"
// and grows or shrinks the pool (the change action of the three options).
// Never call it while a search runs.
void read_thread_options(SearchThreadPool& pool);
// Retires the clock thread first, then every search thread in pool order.
void shut_down_pool(SearchThreadPool& pool);

// The split depth "Min Split Depth" (plies) gives a pool of `threads`
// threads, in half plies.
Depth min_split_depth_for(int option_plies, int threads);

// Hands a search of the board under the limits to the main search thread
// and returns at once. Waits first until the previous search has ended.
// With `search_moves` not empty only the legal moves it lists are searched.
// A holder that owns a setup stack gives it to the search (the holder is
// left empty); an empty holder leaves the search's stack as it was.
void start_search(SearchThreadPool& pool, const Board& board, const SearchLimits& limits,
                  const std::vector<Move>& search_moves, SetupStackHolder& holder);
// Waits until the main search thread is idle.
void wait_search_finished(SearchThreadPool& pool);

// "stop" and "quit": the running search halts and writes its "bestmove".
void halt_search();
// "ponderhit": halts a search that waits for it, otherwise switches the
// running search from pondering to its clock. The test and the switch run
// under one lock with the search's own test of pondering, so a "ponderhit"
// is never lost.
void ponderhit_search();
// Ends the running search before a command that must not run beside it:
// halts an infinite or pondering search as "stop" does, then waits until
// its "bestmove" line is out. Does nothing when no search runs.
void end_running_search();

// The search's own test of pondering when its work is done: sets
// halt_on_ponderhit while the search ponders (also, when `or_infinite`, in
// an infinite search), otherwise halt when `halt_otherwise`. Returns true
// when halt_on_ponderhit was set. Runs under the ponderhit lock.
bool hold_for_ponderhit(bool or_infinite, bool halt_otherwise);
