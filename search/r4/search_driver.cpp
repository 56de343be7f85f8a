#include "search/r4/search_driver.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

#include "book/opening_book.h"
#include "book/search_log.h"
#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/attacks.h"
#include "core/r4/bitboard.h"
#include "core/r4/scales.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/material.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/r4/move_text.h"
#include "search/r4/hash_table.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "search/r4/time_budget.h"
#include "search/sync.h"

namespace {

// The deepest iteration, in plies.
constexpr int MAX_ITERATION = MAX_PLY;
// Principal lines are rebuilt from the table up to this many moves, and
// written back into it with a state record per move.
constexpr int PV_LENGTH_LIMIT = 100;
constexpr int PV_STATE_RECORDS = PV_LENGTH_LIMIT + 6;

// After this many milliseconds the search also reports aspiration failures
// and every finished line.
constexpr int64_t VERBOSE_AFTER_MS = 3000;

// The margin of the early-stop test: a best move that beats every other one
// by two pawns.
constexpr Value EASY_MOVE_MARGIN = 2 * PAWN_VALUE_MG;

int64_t elapsed_ms() { return now_ms() - search_start_time; }

bool halted() { return flag_is_set(stop_flags.halt); }

void write_line(const std::string& text) { std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK; }

int selective_depth() {
    int deepest = 0;
    for (const SearchThread* thread : ThreadPool.threads)
        deepest = std::max(deepest, thread->deepest_ply.load(std::memory_order_relaxed));
    return deepest;
}

// The time the search aims to use, with the extra time of an unstable line.
int64_t planned_time() {
    return int64_t(time_budget.optimum_time) + time_budget.instability_extra_time.load(std::memory_order_relaxed);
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

// Without the best root move, does every other move fail clearly below the
// best value? Searched on the root frame with its excluded move set; the
// frame is restored afterwards.
bool best_move_is_clear(Board& board, SearchFrame* root_frame, Value best_value, int depth) {
    const SearchFrame saved = *root_frame;
    root_frame->excluded_move = root_entries[0].line[0];
    root_frame->skip_early_pruning = 1;
    const Value v = search_non_pv(board, root_frame, best_value - EASY_MOVE_MARGIN - 1, best_value - EASY_MOVE_MARGIN,
                                  ONE_PLY * depth - 6, true);
    *root_frame = saved;
    return v < best_value - EASY_MOVE_MARGIN;
}

void swap_to_front(Move move) {
    const int index = find_root_entry(root_entries, move);
    if (index > 0) std::swap(root_entries[0], root_entries[std::size_t(index)]);
}

}  // namespace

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

void run_search() {
    // Built at the first search, so that the clock of that moment seeds it.
    OpeningBook& book = static_book();

    const Color us = root_board.side_to_move;
    root_color = us;
    init_time_budget(time_budget, search_limits, root_board.game_ply, us);

    bool searched = false;
    if (root_entries.empty()) {
        root_entries.emplace_back(MOVE_NONE);
        write_line("info depth 0 score " +
                   score_text(in_check(root_board) ? -MATE_VALUE : DRAW_VALUE, -INFINITE_VALUE, INFINITE_VALUE));
    } else {
        Move book_move = MOVE_NONE;
        if (option_as_int("OwnBook") && !search_limits.infinite && !search_limits.mate)
            book_move = probe_book(book, root_board, option_as_text("Book File"), option_as_int("Best Book Move"));
        if (book_move != MOVE_NONE && find_root_entry(root_entries, book_move) >= 0) {
            swap_to_front(book_move);
        } else {
            searched = true;
            set_draw_values(DrawValueTable, us, material_phase(root_board), option_as_int("Contempt Factor"),
                            option_as_int("UCI_AnalyseMode") != 0);
            write_search_log_header(root_board, search_limits);

            for (SearchThread* thread : ThreadPool.threads) thread->deepest_ply.store(0, std::memory_order_relaxed);
            ThreadPool.sleep_while_idle.store(option_as_int("Idle Threads Sleep") != 0);

            ClockThread* clock = ThreadPool.clock_thread;
            clock->period.store(clock_period_ms(search_limits, time_budget));
            wake_thread(clock);
            deepen_iteratively(root_board);
            ThreadPool.sleep_while_idle.store(true);
            clock->period.store(0);
            // Wait until a limit check of this search that may still run is
            // over, so that it cannot halt the next search.
            std::lock_guard<Lock> quiet(clock->check_lock);
        }
    }

    if (searched) write_search_log_footer(root_board, root_entries[0].line, elapsed_ms());

    write_line("info nodes " + std::to_string(node_count(root_board)) + " time " + std::to_string(elapsed_ms() + 1));

    if (!halted() && hold_for_ponderhit(true, false))
        wait_until_flag(main_search_thread(ThreadPool), stop_flags.halt);

    const RootEntry& best = root_entries[0];
    const Move ponder = best.line.size() > 1 ? best.line[1] : MOVE_NONE;
    write_line("bestmove " + move_text(best.line[0], root_board.chess960) + " ponder " +
               move_text(ponder, root_board.chess960));
}

void deepen_iteratively(Board& board) {
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* const root_frame = frames + ROOT_FRAME_INDEX;
    (root_frame - 1)->current_move = MOVE_NULL;
    best_move_changes = 0;
    previous_best_move_changes = 0;
    Value best_value = -INFINITE_VALUE, alpha = -INFINITE_VALUE, delta = -INFINITE_VALUE;
    Value beta = INFINITE_VALUE;
    hash_new_generation(transposition_table);
    clear_statistics_tables();

    unsigned lines = unsigned(std::max(option_as_int("MultiPV"), 1));
    WeakenedPlay weakened;
    weakened.level = option_as_int("Skill Level");
    const bool weakening = weakened.level <= 19;
    if (weakening && lines < 4) lines = 4;
    line_count = std::min<unsigned>(lines, unsigned(root_entries.size()));

    const bool time_managed = search_limits.uses_time_management();
    bool stopped = false;
    for (int depth = 1; depth <= MAX_ITERATION && !halted() && !(search_limits.depth != 0 && depth > search_limits.depth);
         ++depth) {
        for (RootEntry& entry : root_entries) entry.previous_score = entry.score;
        previous_best_move_changes = best_move_changes;
        best_move_changes = 0;

        for (line_index = 0; line_index < int(line_count); ++line_index) {
            if (depth >= 5) {
                delta = 16;
                const Value previous = root_entries[std::size_t(line_index)].previous_score;
                alpha = std::max(previous - 16, -INFINITE_VALUE);
                beta = std::min(previous + 16, INFINITE_VALUE);
            }

            for (;;) {
                best_value = search_root(board, root_frame, alpha, beta, ONE_PLY * depth, false);

                sort_root_entries(root_entries, std::size_t(line_index), root_entries.size());
                for (int i = 0; i <= line_index; ++i) write_pv_to_hash(root_entries[std::size_t(i)], board);

                if (halted()) {
                    stopped = true;
                    break;
                }

                if ((best_value <= alpha || best_value >= beta) && elapsed_ms() > VERBOSE_AFTER_MS)
                    write_line(print_info_lines(board, depth, alpha, beta));

                if (best_value <= alpha) {
                    alpha = std::max(best_value - delta, -INFINITE_VALUE);
                    set_flag(stop_flags.root_failed_low, true);
                    set_flag(stop_flags.halt_on_ponderhit, false);
                } else if (best_value >= beta) {
                    beta = std::min(best_value + delta, INFINITE_VALUE);
                } else {
                    break;
                }
                delta += delta / 2;
            }
            if (stopped) break;

            sort_root_entries(root_entries, 0, std::size_t(line_index) + 1);
            if (line_index + 1 == int(line_count) || elapsed_ms() > VERBOSE_AFTER_MS)
                write_line(print_info_lines(board, depth, alpha, beta));
        }
        if (stopped) break;

        if (weakening && depth == weakened.level + 1) pick_weakened_move(weakened);

        if (search_log_enabled()) {
            const int logged = weakened.picked_move != MOVE_NONE ? find_root_entry(root_entries, weakened.picked_move) : 0;
            const RootEntry& entry = root_entries[std::size_t(std::max(logged, 0))];
            write_search_log_line(board, depth, entry.score, elapsed_ms(), entry.line);
        }

        if (search_limits.mate != 0 && best_value > MATE_BOUND - 1 &&
            MATE_VALUE - best_value <= 2 * int64_t(search_limits.mate))
            set_flag(stop_flags.halt, true);

        if (time_managed && !flag_is_set(stop_flags.halt_on_ponderhit)) {
            if (depth >= 5 && depth <= 49 && line_count == 1)
                add_instability_time(time_budget, best_move_changes, previous_best_move_changes);

            const int64_t elapsed = elapsed_ms();
            bool stop = elapsed > planned_time() * 62 / 100;

            if (depth >= 12 && !stop && line_count == 1 && best_value > -MATE_BOUND &&
                (root_entries.size() == 1 || elapsed > planned_time() / 5))
                stop = best_move_is_clear(board, root_frame, best_value, depth);

            if (stop) hold_for_ponderhit(false, true);
        }
    }

    if (weakening) {
        const Move picked = weakened.picked_move != MOVE_NONE ? weakened.picked_move : pick_weakened_move(weakened);
        swap_to_front(picked);
    }
}

std::string print_info_lines(const Board& board, int depth, Value alpha, Value beta) {
    const int64_t elapsed = elapsed_ms() + 1;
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
                elapsed > planned_time());
    }
    if (search_limits.move_time != 0 && elapsed >= search_limits.move_time) stop = true;
    // A limit below zero is reached at once (the count is never negative).
    if (search_limits.nodes != 0 && int64_t(nodes) >= int64_t(search_limits.nodes)) stop = true;
    if (stop) set_flag(stop_flags.halt, true);
}
