// What every release built on release 4's search driver shares: the
// "info" lines, the principal lines written into and rebuilt from the
// transposition table, the weakened-play pick, the draw scores, the clock
// period and the limit check the clock thread runs.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "core/board.h"
#include "core/make_move.h"
#include "core/small_fast_random.h"
#include "core/r4/scales.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "protocol/r4/move_text.h"
#include "search/r4/hash_table.h"
#include "search/r4/search.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/r4/split.h"
#include "search/r4/threads.h"
#include "search/r4/time_budget.h"
#include "search/sync.h"

namespace {

// Principal lines are rebuilt from the table up to this many moves, and
// written back into it with a state record per move.
constexpr int PV_LENGTH_LIMIT = 100;
constexpr int PV_STATE_RECORDS = PV_LENGTH_LIMIT + 6;

int selective_depth() {
    int deepest = 0;
    for (const SearchThread* thread : ThreadPool.threads)
        deepest = std::max(deepest, thread->deepest_ply.load(std::memory_order_relaxed));
    return deepest;
}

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

int64_t search_elapsed_ms() { return now_ms() - search_start_time; }

int64_t planned_search_time() {
    return int64_t(time_budget.optimum_time) + time_budget.instability_extra_time.load(std::memory_order_relaxed);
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

std::string print_info_lines(const Board& board, int depth, Value alpha, Value beta) {
    const int64_t elapsed = search_elapsed_ms() + 1;
    const std::size_t count = std::min(std::size_t(std::max(option_as_int("MultiPV"), 1)), root_entries.size());
    const int seldepth = selective_depth();
    // The clock thread may read the counter at the same time.
    const uint64_t nodes = node_count(board);

    std::ostringstream text;
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        const RootEntry& entry = root_entries[i];
        const bool updated = int(i) <= line_index;
        if (depth == 1 && !updated) continue;
        const int shown = updated ? depth : depth - 1;
        const Value v = updated ? entry.score : entry.previous_score;
        const bool current = int(i) == line_index;

        if (!first) text << '\n';
        first = false;
        text << "info depth " << shown << " seldepth " << seldepth << " score "
             << score_text(v, current ? alpha : -INFINITE_VALUE, current ? beta : INFINITE_VALUE) << " nodes "
             << nodes << " nps " << nodes * 1000 / uint64_t(elapsed) << " time " << elapsed << " multipv " << i + 1
             << " pv";
        for (Move m : entry.line) {
            if (m == MOVE_NONE) break;
            text << ' ' << move_text(m, board.chess960);
        }
    }
    return text.str();
}

Move pick_weakened_move(WeakenedPlay& play) {
    // One generator for the life of the process; the clock decides how far
    // it runs before each pick, so that weakened play differs from game to game.
    static std::unique_ptr<SmallFastRandom> generator;
    if (!generator) generator = std::make_unique<SmallFastRandom>(KEY_RANDOM_DISCARD);
    for (int64_t skip = wall_clock_ms() % 50; skip > 0; --skip) generator->draw();

    const std::size_t candidates = std::min<std::size_t>(line_count, root_entries.size());
    play.picked_move = MOVE_NONE;
    if (candidates == 0) return MOVE_NONE;

    const int64_t top = root_entries[0].score;
    const int64_t variance = std::min<int64_t>(top - root_entries[candidates - 1].score, PAWN_VALUE_MG);
    const uint32_t weakness = uint32_t(120 - 2 * std::clamp(play.level, 0, 20));
    int64_t best_score = -INFINITE_VALUE;

    for (std::size_t i = 0; i < candidates; ++i) {
        const int64_t s = root_entries[i].score;
        if (i > 0 && root_entries[i - 1].score > s + 2 * PAWN_VALUE_MG) break;
        const uint32_t u = uint32_t(generator->draw());
        const int64_t push = (int64_t(weakness) * (top - s) + variance * int64_t(u % weakness)) / 128;
        if (s + push > best_score) {
            best_score = s + push;
            play.picked_move = root_entries[i].line[0];
        }
    }
    return play.picked_move;
}

void write_pv_to_hash(const RootEntry& entry, Board& board) {
    StateRecord states[PV_STATE_RECORDS];
    int made = 0;
    for (Move m : entry.line) {
        if (m == MOVE_NONE || made == PV_STATE_RECORDS) break;
        const HashKey key = board.state->position_key;
        const HashEntry* stored = hash_lookup(transposition_table, key);
        if (!stored || entry_move(*stored) != m)
            hash_store(transposition_table, key, NO_VALUE, HASH_NO_BOUND, HASH_DEPTH_NONE, m, NO_VALUE, NO_VALUE);
        make_move_checked(board, m, states[made++]);
    }
    while (made > 0) {
        --made;
        unmake_move(board, entry.line[std::size_t(made)]);
    }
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
    if (search_limits.uses_time_management()) {
        stop = elapsed > int64_t(time_budget.maximum_time) - 10 ||
               (flag_is_set(stop_flags.first_root_move) && !flag_is_set(stop_flags.root_failed_low) &&
                elapsed > planned_search_time());
    }
    if (search_limits.move_time != 0 && elapsed >= search_limits.move_time) stop = true;
    // A limit below zero is reached at once (the count is never negative).
    if (search_limits.nodes != 0 && int64_t(nodes) >= int64_t(search_limits.nodes)) stop = true;
    if (stop) set_flag(stop_flags.halt, true);
}
