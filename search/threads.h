// The search threads, the clock thread and the pool that owns them, and
// the hand-over of a search from the command loop to the main search thread.
//
// What the command loop calls:
//   "go"                  end_running_search(); start_search(ThreadPool, board, limits, holder);
//   "stop", "quit"        halt_search();
//   "ponderhit"           ponderhit_search();
//   end of the loop       wait_search_finished(ThreadPool): a search still
//                         running ends by itself (a command-line "go"),
//                         after halt_search_awaiting_stop() has halted one
//                         that only "stop" would end.
//   "bench", "perft"      end_running_search() first, then the command.
//   "setoption"           the change actions of "Hash", "Threads" and
//                         "Min Split Depth" call end_running_search() before
//                         they resize; a refused value, "Clear Hash" and
//                         release 5's weight options leave a running
//                         search alone (protocol/r4/weight_changes.h).
// end_running_search() halts the running search whatever its limits, so
// the loop never waits for a search that only "stop" could end.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/board.h"
#include "core/types.h"
#include "eval/endgame_registry.h"
#include "eval/material.h"
#include "eval/pawns.h"
#include "protocol/uci.h"
#include "search/split.h"
#include "search/search_handover.h"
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
    PawnCache pawn_cache;
    MaterialCache material_cache;
    EndgameRegistry endgame_registry;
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

// Wakes every 5 ms while a search runs and checks its time and node limits.
class ClockThread : public ThreadCore {
public:
    void idle_loop() override;  // clock_thread_loop

    std::atomic<bool> running{false};  // set by run_search while it deepens
    // Held while a limit check runs, so that the main search thread can wait
    // until no check of the ending search is left before the next search.
    Lock check_lock;
};

// Every node reads the thread list and the split depth, so they stay on a
// line that the lock and the counter, written at every split, never touch.
struct SearchThreadPool {
    std::vector<SearchThread*> threads;  // position 0 is the MainSearchThread
    Depth min_split_depth = 4;
    alignas(CACHE_LINE_SIZE) Lock pool_lock;  // split set-up, late joins, node counting
    alignas(CACHE_LINE_SIZE) AutoResetEvent pool_event;  // signalled each time the main thread goes idle
    ClockThread* clock_thread = nullptr;
    // Threads between the end of a share and the end of the late-join scan
    // after it; the list is resized only when none is left.
    alignas(CACHE_LINE_SIZE) std::atomic<int> finishing_helpers{0};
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
// Re-reads "Min Split Depth" and "Threads" and grows or shrinks the pool
// (the change action of both options). Never call it while a search runs.
void read_thread_options(SearchThreadPool& pool);
// Retires the clock thread first, then every search thread in pool order.
void shut_down_pool(SearchThreadPool& pool);

// Hands a search of the board under the limits to the main search thread
// and returns at once. Waits first until the previous search has ended.
// A holder that owns a setup stack gives it to the search (the holder is
// left empty); an empty holder leaves the search's stack as it was.
void start_search(SearchThreadPool& pool, const Board& board, const SearchLimits& limits,
                  SetupStackHolder& holder);
// Waits until the main search thread is idle.
void wait_search_finished(SearchThreadPool& pool);


// "stop" and "quit": the running search halts and writes its "bestmove".
void halt_search();
// "ponderhit": halts a search that waits for it, otherwise switches the
// running search from pondering to its clock. The test and the switch run
// under one lock with the search's own test of pondering, so a "ponderhit"
// is never lost.
void ponderhit_search();
// Whether a search has been handed over and has not yet ended (read on the
// command loop's thread, which alone starts searches).
bool search_running();
// Ends the running search before a command that must not run beside it:
// halts it as "stop" does, whatever its limits (an infinite or pondering
// search, and also one under a depth, mate or node limit it may never
// reach), then waits until its "bestmove" line is out. Does nothing when no
// search runs.
void end_running_search();
// After the one pass of a command line: halts a running infinite or
// pondering search, which no "stop" can reach any more; a search under
// other limits runs to its end.
void halt_search_awaiting_stop();

// The search's own test of pondering when its work is done: sets
// halt_on_ponderhit while the search ponders (also, when `or_infinite`, in
// an infinite search), otherwise halt when `halt_otherwise`. Returns true
// when halt_on_ponderhit was set. Runs under the ponderhit lock.
bool hold_for_ponderhit(bool or_infinite, bool halt_otherwise);
