// The hand-over between the command loop and the main search thread that
// every release does alike: waiting until the main thread is idle, the
// "stop" and "ponderhit" signals with the search's own test of pondering,
// the end of a running search before a command that must not run beside
// it, and the setup stack a search takes over. Each release's threads.cpp
// (or pool_calls.cpp) calls these with its own pool, main search thread and
// limits.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "protocol/setup_stack.h"
#include "search/sync.h"
#include "search/thread_core.h"

// The idle loop of a main search thread (a ThreadCore with the atomic
// flags `thinking` and `searching`): clears `thinking` and signals
// `pool_event` each time it goes idle, sleeps until start_search sets
// `thinking` and wakes it, then runs the whole search.
template <class MainThread>
void main_thread_loop(MainThread& thread, AutoResetEvent& pool_event, void (*run)()) {
    while (!thread.exit_requested.load()) {
        thread.lock.lock();
        thread.thinking.store(false);
        while (!thread.exit_requested.load()) {
            pool_event.signal();
            thread.lock.unlock();
            thread.wake_event.wait();
            thread.lock.lock();
            if (thread.thinking.load()) break;
        }
        thread.lock.unlock();
        if (!thread.exit_requested.load()) {
            thread.searching.store(true);
            run();
            thread.searching.store(false);
        }
    }
}

// The last step of a hand-over, once the search's globals are filled: the
// main search thread is marked as thinking and woken.
template <class MainThread>
void wake_for_search(MainThread* main) {
    main->lock.lock();
    main->thinking.store(true);
    main->lock.unlock();
    wake_thread(main);
}

// Waits until `thinking` of the main search thread is clear; the thread
// signals `pool_event` each time it goes idle.
void wait_until_idle(ThreadCore* main_thread, const std::atomic<bool>& thinking, AutoResetEvent& pool_event);

// "stop" and "quit": sets halt and wakes the main search thread, which may
// be waiting for exactly that. A null thread (no pool yet) only sets halt.
void halt_and_wake(ThreadCore* main_thread);

// The main search thread of a release's pool, none before the pool exists.
template <class Pool>
auto* main_thread_if_any(const Pool& pool) {
    return pool.threads.empty() ? nullptr : main_search_thread(pool);
}

// Whether a search has been handed over and has not yet ended: `thinking`
// of the main search thread. Only the command loop's thread hands searches
// over, so on that thread a "no" stays true until it starts one itself;
// once the main thread has cleared `thinking`, no thread of the pool
// evaluates any more (every helper has left its split point before the
// main thread's search returns).
template <class Pool>
bool search_in_progress(const Pool& pool) {
    const auto* main = main_thread_if_any(pool);
    return main && main->thinking.load();
}

// Ends the running search before a command that must not run beside it
// ("go", "bench", "perft", resizing the table or the pool): halts it as
// "stop" does, whatever its limits, then waits until its "bestmove" line
// is out. A search waiting for "stop" or "ponderhit", or one whose limits
// are out of reach (a depth of 60, a mate in 40), would otherwise keep the
// loop waiting for a command it cannot read. Does nothing when no search
// runs.
template <class Pool>
void end_search_in_progress(Pool& pool) {
    if (!search_in_progress(pool)) return;
    auto* main = main_search_thread(pool);
    halt_and_wake(main);
    wait_until_idle(main, main->thinking, pool.pool_event);
}

// The end of a command-line run: a search that only "stop" or "ponderhit"
// would end (an infinite or pondering one, `limits` being the running
// search's) is halted as "stop" halts it, since no further command can
// come; any other search goes on to its own end.
template <class Pool, class Limits>
void halt_search_awaiting_stop(Pool& pool, const Limits& limits) {
    if (search_in_progress(pool) && (limits.infinite || limits.ponder.load(std::memory_order_relaxed)))
        halt_and_wake(main_search_thread(pool));
}

// "ponderhit": halts a search that waits for it (halt_on_ponderhit set),
// otherwise clears the search's ponder limit so that it runs on its clock.
// Runs under the ponderhit lock with hold_while_pondering, so that neither
// side can slip between the other's test and write.
void ponderhit_handover(ThreadCore* main_thread, std::atomic<int32_t>& ponder_limit);

// The search's own test when its work is done or its time is up: sets
// halt_on_ponderhit while `ponder_limit` is set (also, when `or_infinite`,
// in an infinite search), otherwise halt when `halt_otherwise`. Returns
// true when halt_on_ponderhit was set.
bool hold_while_pondering(const std::atomic<int32_t>& ponder_limit, bool infinite, bool or_infinite,
                          bool halt_otherwise);

// Makes the state chain of `root`, a copy of `source`, independent of
// `source` itself: the chain runs through the records of `stack` (the moves
// before the root) and ends in `source`'s own start record, which the
// command loop rewrites with the next "position" or "flip" while the search
// may still read it in its repetition test. The stack gets a copy of that
// record at its front, and every link to the original is moved to the copy.
// Called by start_search for a stack the search takes over; an empty stack
// is left alone (the root copy then has no link back at all).
void own_start_record(SetupStack& stack, Board& root, const Board& source);

// The search's setup stack at a hand-over: a holder that owns a stack gives
// it to the search (the holder is left empty) and the root copy's chain is
// made independent of the command loop's board; an empty holder leaves the
// search's stack as it was.
void take_setup_stack(SetupStackHolder& search_stack, SetupStackHolder& holder, Board& root, const Board& source);

// The root entries of a search: one per legal move of the board in
// generation order, only the moves `search_moves` lists when it is not
// empty. Entries is a release's list of RootEntry, built from a Move.
// The longest principal line of any release: its deepest ply (128), the
// root move and an end mark.
constexpr std::size_t ROOT_LINE_CAPACITY = 130;

template <class Entries>
void fill_root_entries(Entries& entries, const Board& board, const std::vector<Move>& search_moves) {
    entries.clear();
    LegalMoveArray legal(board);
    for (const ScoredMove* m = legal.begin(); m != legal.end(); ++m) {
        const Move move = Move(m->move);
        if (search_moves.empty() || std::find(search_moves.begin(), search_moves.end(), move) != search_moves.end())
        {
            entries.emplace_back(move);
            // Room for the longest line at once: a root split rewrites lines
            // under its record's lock, where a reallocation would make every
            // other thread at the split wait for the allocator.
            if constexpr (requires { entries.back().line.reserve(ROOT_LINE_CAPACITY); })
                entries.back().line.reserve(ROOT_LINE_CAPACITY);
        }
    }
}
