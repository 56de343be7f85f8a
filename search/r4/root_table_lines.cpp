// Release 4's principal lines written into and rebuilt from the
// transposition table, its draw scores, the clock period and the limit
// check the clock thread runs.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>

#include "core/board.h"
#include "core/make_move.h"
#include "core/r4/scales.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "search/r4/hash_table.h"
#include "search/r4/search.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/r4/split.h"
#include "search/r4/threads.h"
#include "search/r4/time_budget.h"
#include "search/root_line_walk.h"
#include "search/sync.h"

namespace {

// Principal lines are rebuilt from the table up to this many moves, and
// written back into it with a state record per move.
constexpr int PV_LENGTH_LIMIT = 100;
constexpr int PV_STATE_RECORDS = PV_LENGTH_LIMIT + 6;

// Nodes searched so far by every thread: the root board and, at each split
// record in use, the finished shares and the boards of the threads still
// working there. A thread's board is read only at the record the thread
// works at directly: its board changes under that record's lock or under
// the pool lock, both held here, and a thread ending its share clears its
// board before it leaves the record, so the board read is always alive.
uint64_t searched_nodes() {
    std::lock_guard<Lock> pool_guard(ThreadPool.pool_lock);
    uint64_t sum = node_count(root_board);
    for (SearchThread* owner : ThreadPool.threads) {
        const int in_use = std::min(owner->split_count.load(std::memory_order_relaxed), MAX_SPLIT_RECORDS);
        for (int i = 0; i < in_use; ++i) {
            SplitRecord& record = owner->split_records[i];
            std::lock_guard<Lock> record_guard(record.lock);
            sum += record.nodes;
            uint64_t helpers = record.helper_mask.load(std::memory_order_relaxed);
            while (helpers) {
                const int index = std::countr_zero(helpers);
                helpers &= helpers - 1;
                if (index >= int(ThreadPool.threads.size())) break;
                SearchThread* helper = ThreadPool.threads[std::size_t(index)];
                if (helper->active_split.load(std::memory_order_relaxed) != &record) continue;
                if (const Board* board = helper->active_board.load(std::memory_order_acquire))
                    sum += node_count(*board);
            }
        }
    }
    return sum;
}

}  // namespace

int64_t planned_search_time() {
    return int64_t(time_budget.optimum_time) + time_budget.instability_extra_time.load(std::memory_order_relaxed);
}

bool iteration_time_is_up(int64_t elapsed) {
    // The clock thread halts at the maximum too, but only once it gets to
    // run: on a budget of nothing the search stops itself after its first
    // iteration instead of deepening until the clock thread is scheduled.
    return elapsed > planned_search_time() * 62 / 100 || elapsed >= time_budget.maximum_time;
}

void set_draw_values(Value table[COLOR_NB], Color side_to_move, int phase, int contempt_factor,
                     bool analyse_mode) {
    table[WHITE] = table[BLACK] = DRAW_VALUE;
    if (contempt_factor == 0 || analyse_mode) return;
    const int contempt = contempt_factor * PAWN_VALUE_MG / 100;
    const int scaled = phase * contempt;
    table[side_to_move] = scaled / -128;
    table[~side_to_move] = scaled / 128;
}

int clock_period_ms(const SearchLimits& limits, const TimeBudget& budget) {
    if (limits.mate || limits.move_time || limits.depth || limits.nodes || limits.infinite)
        return limits.nodes ? 10 : 100;
    const int64_t planned =
        int64_t(budget.optimum_time) + budget.instability_extra_time.load(std::memory_order_relaxed);
    return int(std::clamp<int64_t>(planned / 16, 5, 100));
}

int clock_wait_ms(int period, int64_t elapsed) {
    if (!search_limits.uses_time_management() || search_limits.ponder.load(std::memory_order_relaxed)) return period;
    // The maximum rule of check_clock holds from this elapsed time on.
    const int64_t halts_at = int64_t(time_budget.maximum_time) - 10 + 1;
    return int(std::clamp<int64_t>(halts_at - elapsed, 1, period));
}

void write_pv_to_hash(const RootEntry& entry, Board& board) {
    walk_root_line<PV_STATE_RECORDS>(entry, board, [](Board& at, Move m) {
        const HashKey key = at.state->position_key;
        const HashEntry* stored = hash_lookup(transposition_table, key);
        if (!stored || entry_move(*stored) != m)
            hash_store(transposition_table, key, NO_VALUE, HASH_NO_BOUND, HASH_DEPTH_NONE, m, NO_VALUE, NO_VALUE);
    });
}

void read_pv_from_hash(RootEntry& entry, Board& board) {
    StateRecord states[PV_LENGTH_LIMIT];
    Move m = entry.line[0];
    entry.line.clear();
    int made = 0;
    for (;;) {
        entry.line.push_back(m);
        make_move_checked(board, m, states[made++]);
        const HashEntry* stored = hash_lookup(transposition_table, board.state->position_key);
        if (!stored || made == PV_LENGTH_LIMIT) break;
        if (is_drawn(board) && made >= 2) break;
        const Move next = entry_move(*stored);
        if (next == MOVE_NONE || !move_is_pseudo_legal(board, next)) break;
        CheckData check_data;
        init_check_data(check_data, board);
        if (!move_is_legal(board, next, check_data.pinned)) break;
        m = next;
    }
    entry.line.push_back(MOVE_NONE);
    while (made > 0) {
        --made;
        unmake_move(board, entry.line[std::size_t(made)]);
    }
}

void check_clock() {
    static int64_t last_debug_print = 0;
    static bool started = false;

    const int64_t now = now_ms();
    if (!started) {
        started = true;
        last_debug_print = now;
    } else if (now - last_debug_print >= 1000) {
        last_debug_print = now;
        print_debug_counters();
    }

    if (search_limits.ponder.load(std::memory_order_relaxed)) return;

    const uint64_t nodes = search_limits.nodes != 0 ? searched_nodes() : 0;
    const int64_t elapsed = now - search_start_time;

    bool stop = false;
    // The clock never cuts the first iteration short: a move no line has
    // scored is no answer, and depth 1 takes a millisecond or so, well inside
    // the reserve that every budget keeps back from the clock.
    if (search_limits.uses_time_management() && flag_is_set(stop_flags.iteration_done)) {
        stop = elapsed > int64_t(time_budget.maximum_time) - 10 ||
               (flag_is_set(stop_flags.first_root_move) && !flag_is_set(stop_flags.root_failed_low) &&
                elapsed > planned_search_time());
    }
    if (search_limits.move_time != 0 && elapsed >= search_limits.move_time) stop = true;
    // A limit below zero is reached at once (the count is never negative).
    if (search_limits.nodes != 0 && int64_t(nodes) >= int64_t(search_limits.nodes)) stop = true;
    if (stop) set_flag(stop_flags.halt, true);
}
