// The limit check the clock thread runs, with the node count summed over
// every thread and the time the search aims to use, and the iterative
// deepening that runs under it.
#include "search/clock_check.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/board.h"
#include "protocol/output.h"
#include "search/search_driver.h"
#include "search/search_state.h"
#include "search/split.h"
#include "search/sync.h"
#include "search/threads.h"
#include "search/time_budget.h"

namespace {

// Nodes searched so far by every thread: the root board and, at each split
// record in use, the finished shares and the boards of the threads still
// working there. A thread's board is read only at the record the thread
// works at directly: its board changes under that record's lock or under
// the pool lock, both held here, so the board read is always alive. (A
// master that helps at its own deeper record is counted there.)
uint64_t searched_nodes() {
    std::lock_guard<Lock> pool_guard(ThreadPool.pool_lock);
    uint64_t sum = node_count(root_board);
    for (SearchThread* owner : ThreadPool.threads) {
        int in_use = std::min(owner->split_count.load(std::memory_order_relaxed), MAX_SPLIT_RECORDS);
        for (int i = 0; i < in_use; ++i) {
            SplitRecord& record = owner->split_records[i];
            std::lock_guard<Lock> record_guard(record.lock);
            sum += record.nodes;
            for (SearchThread* helper : ThreadPool.threads) {
                if (!record.helper_mask.test(helper->pool_index)
                    || helper->active_split.load(std::memory_order_relaxed) != &record)
                    continue;
                if (Board* board = helper->active_board.load(std::memory_order_acquire))
                    sum += node_count(*board);
            }
        }
    }
    return sum;
}

}  // namespace

// The stop rule of the time budget: the optimum scaled by the instability
// of the best move.
int64_t scaled_optimum() {
    return int64_t(time_budget.optimum_time * time_budget.instability_factor.load(std::memory_order_relaxed) * 0.71);
}

bool iteration_time_is_up(int64_t elapsed) {
    // The clock thread halts at the maximum too, but only once it gets to
    // run: on a budget of nothing the search stops itself after its first
    // iteration instead of deepening until the clock thread is scheduled.
    return elapsed > scaled_optimum() || elapsed >= time_budget.maximum_time;
}

void check_clock() {
    static int64_t last_debug_print = 0;
    static bool started = false;

    int64_t now = now_ms();
    int64_t elapsed = now - search_start_time;
    if (!started) {
        started = true;
        last_debug_print = now;
    } else if (now - last_debug_print >= 1000) {
        last_debug_print = now;
        print_debug_counters();
    }

    if (search_limits.ponder.load(std::memory_order_relaxed)) return;

    if (search_limits.uses_time_management()) {
        // The clock never cuts the first iteration short: a move no line has
        // scored is no answer, and depth 1 takes a millisecond or so, well
        // inside the reserve that every budget keeps back from the clock.
        if (!flag_is_set(stop_flags.iteration_done)) return;
        bool early = flag_is_set(stop_flags.first_root_move) && !flag_is_set(stop_flags.root_failed_low)
                     && elapsed > scaled_optimum() * 75 / 100;
        if (early || elapsed > time_budget.maximum_time - 10) set_flag(stop_flags.halt, true);
        return;
    }
    if (search_limits.move_time != 0 && elapsed >= search_limits.move_time) set_flag(stop_flags.halt, true);
    // A limit below zero is reached at once (the count is never negative).
    if (search_limits.nodes != 0 && (search_limits.nodes < 0 || searched_nodes() >= uint64_t(search_limits.nodes)))
        set_flag(stop_flags.halt, true);
}

void deepen_under_clock(Board& board) {
    for (SearchThread* thread : ThreadPool.threads) thread->deepest_ply.store(0, std::memory_order_relaxed);
    ClockThread* clock = ThreadPool.clock_thread;
    clock->running.store(true);
    wake_thread(clock);
    deepen_iteratively(board);
    clock->running.store(false);
    // Wait until a limit check of this search that may still run is over,
    // so that it cannot halt the next search.
    std::lock_guard<Lock> quiet(clock->check_lock);
}
