// The hand-over of a search between the command loop and the main search
// thread, over the running program's pool (release 4's thread objects, or
// a release's own with the same pool fields): the start of a search, the
// wait for its end, the "stop" and "ponderhit" signals, and the end of a
// running search before a command that must not run beside it.
#include "search/r4/pool_calls.h"

#include <atomic>

#include "protocol/r4/weight_changes.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "search/search_handover.h"
#include "search/sync.h"
#include "search/thread_times.h"

void start_search(SearchThreadPool& pool, const Board& board, const SearchLimits& limits,
                  const std::vector<Move>& search_moves, SetupStackHolder& holder) {
    wait_search_finished(pool);
    // A weight option changed during the search that has just ended takes
    // effect now, before any thread of the new one evaluates.
    build_waiting_weights();

    // The steady clock: every elapsed time of the search is measured on it.
    search_start_time = now_ms();
    clear_stop_flags(stop_flags);

    copy_board(root_board, board);
    search_limits = limits;
    take_setup_stack(search_setup_stack, holder, root_board, board);
    fill_root_entries(root_entries, board, search_moves);

    wake_for_search(main_search_thread(pool));
}

void wait_search_finished(SearchThreadPool& pool) {
    MainSearchThread* main = main_search_thread(pool);
    wait_until_idle(main, main->thinking, pool.pool_event);
}

void run_timed_search() {
    begin_timed_search();
    run_search();
    end_timed_search(node_count(root_board));
}

void halt_search() { halt_and_wake(main_thread_if_any(ThreadPool)); }

void ponderhit_search() { ponderhit_handover(main_thread_if_any(ThreadPool), search_limits.ponder); }

bool search_running() { return search_in_progress(ThreadPool); }

void end_running_search() { end_search_in_progress(ThreadPool); }

void halt_search_awaiting_stop() { halt_search_awaiting_stop(ThreadPool, search_limits); }

bool hold_for_ponderhit(bool or_infinite, bool halt_otherwise) {
    return hold_while_pondering(search_limits.ponder, search_limits.infinite != 0, or_infinite, halt_otherwise);
}
