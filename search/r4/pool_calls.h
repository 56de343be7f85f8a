// The calls into a thread module of release 4's form, declared once for
// release 4 and for every release that brings its own thread objects: the
// pool's fields, its start, resizing and end, and the hand-over of a search.
//
// What the command loop calls:
//   "go"                  end_running_search(); start_search(ThreadPool, board, limits, moves, holder);
//   "stop", "quit"        halt_search();
//   "ponderhit"           ponderhit_search();
//   end of the loop       wait_search_finished(ThreadPool): a search still
//                         running ends by itself (a command-line "go"),
//                         after halt_search_awaiting_stop() has halted one
//                         that only "stop" would end.
//   "bench", "perft", an accepted "setoption" of "Hash", "Threads",
//   "Min Split Depth" or "Max Threads per Split Point"
//                         end_running_search() first, then the command.
//   a weight option or "UCI_AnalyseMode"
//                         leaves a running search alone: the weights are
//                         built before the next search or "eval"
//                         (protocol/r4/weight_changes.h).
// end_running_search() halts the running search whatever its limits, so
// the loop never waits for a search that only "stop" could end.
#pragma once

#include <atomic>
#include <vector>

#include "core/board.h"
#include "core/types.h"
#include "protocol/r4/uci.h"
#include "protocol/setup_stack.h"
#include "search/sync.h"

struct SearchThreadPool;

// The pool of a release's thread types. Every node reads the thread list
// and the split settings, so they stay on a line that the lock, written at
// every split, never touches.
template <class Thread, class Clock>
struct ThreadPoolFields {
    std::vector<Thread*> threads;              // position 0 is the MainSearchThread
    std::atomic<bool> sleep_while_idle{true};  // idle threads sleep (else they poll for work)
    Depth min_split_depth = 8;                 // half plies
    int max_threads_per_split = 5;             // the master included
    alignas(CACHE_LINE_SIZE) Lock pool_lock;   // split set-up, node counting
    alignas(CACHE_LINE_SIZE) AutoResetEvent pool_event;  // signalled each time the main thread goes idle
    Clock* clock_thread = nullptr;
};

// Start-up: the clock thread, the main search thread, then the helpers
// that "Threads" asks for.
void init_thread_pool(SearchThreadPool& pool);
// Re-reads "Threads", "Min Split Depth" and "Max Threads per Split Point"
// and grows or shrinks the pool (the change action of the three options).
// Never call it while a search runs.
void read_thread_options(SearchThreadPool& pool);
// Ends the clock thread first, then every search thread in pool order.
void shut_down_pool(SearchThreadPool& pool);

// Hands a search of the board under the limits to the main search thread
// and returns at once. Waits first until the previous search has ended.
// With `search_moves` not empty only the legal moves it lists are searched.
// A holder that owns a setup stack gives it to the search (the holder is
// left empty); an empty holder leaves the search's stack as it was.
void start_search(SearchThreadPool& pool, const Board& board, const SearchLimits& limits,
                  const std::vector<Move>& search_moves, SetupStackHolder& holder);
// Waits until the main search thread is idle.
void wait_search_finished(SearchThreadPool& pool);

// run_search with the main search thread's time and nodes counted around
// it, for the per-thread time report of a build that counts them.
void run_timed_search();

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
