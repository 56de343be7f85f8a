// The search driver of release 5: contempt, the book, iterative deepening
// with aspiration windows over one or more principal lines, weakened play,
// the search log and the "bestmove" line, and the principal lines written
// into and read back from the table. (The "info" lines and the weakened
// pick are release 4's, the clock check release 6's.)
#include "search/search_driver.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>

#include "book/opening_book.h"
#include "book/search_log.h"
#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/scales.h"
#include "eval/root_color.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/r4/move_text.h"
#include "search/clock_check.h"
#include "search/hash_table.h"
#include "search/move_orderer.h"
#include "search/root_line_walk.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/sync.h"
#include "search/threads.h"
#include "search/time_budget.h"

namespace {

// The deepest iteration, in plies.
constexpr int MAX_ITERATION = MAX_PLY;
// After this many milliseconds the search also reports aspiration failures
// and every finished line.
constexpr int64_t VERBOSE_AFTER_MS = 3000;
// Principal lines are rebuilt from the table while the ply stays below the
// horizon: at most PV_LENGTH_LIMIT moves, each made on a state record of
// its own when the line is read or written.
constexpr int PV_STATE_RECORDS = PV_LENGTH_LIMIT;

bool halted() { return flag_is_set(stop_flags.halt); }

void write_line(const std::string& text) { std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK; }

}  // namespace

// The lines of this search: the driver sets the count, the weakened pick
// reads it.
unsigned line_count = 0;

void set_draw_values(Value table[COLOR_NB], Color side_to_move, int contempt_factor) {
    const Value contempt = contempt_factor * PAWN_VALUE_EG / 100;
    table[side_to_move] = -contempt;
    table[~side_to_move] = contempt;
}

void run_search() {
    // Built at the first search, so that the clock of that moment seeds it.
    OpeningBook& book = static_book();

    const Color us = root_board.side_to_move;
    // King safety weighs the root side's own king by "Cowardice" and the
    // other by "Aggressiveness" at every node of this search.
    root_color = us;
    init_time_budget(time_budget, search_limits, us, root_board.game_ply);
    set_draw_values(DrawValueTable, us, option_as_int("Contempt Factor"));

    const bool searched = root_needs_search(book);
    if (searched) {
        write_search_log_header(root_board, search_limits);
        deepen_under_clock(root_board);
    }

    if (searched) write_search_log_footer(root_board, root_entries[0].line, search_elapsed_ms());

    write_line("info nodes " + std::to_string(node_count(root_board)) + " time " +
               std::to_string(search_elapsed_ms() + 1));

    if (!halted() && hold_for_ponderhit(true, false))
        wait_until_flag(main_search_thread(ThreadPool), stop_flags.halt);

    // The line ends with MOVE_NONE, so a second move exists when the entry
    // after the first one is a move.
    const RootEntry& best = root_entries[0];
    std::string text = "bestmove " + move_text(best.line[0], root_board.chess960);
    if (best.line.size() > 1 && best.line[1] != MOVE_NONE)
        text += " ponder " + move_text(best.line[1], root_board.chess960);
    write_line(text);
}

void deepen_iteratively(Board& board) {
    // Only the two frames before the root, the root's and the two after it
    // are read before a node writes them; the whole array starts clear so
    // that a thread joining a split copies no stale frame.
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* const root_frame = frames + ROOT_FRAME_INDEX;
    (root_frame - 1)->current_move = MOVE_NULL;
    best_move_changes = 0.0;
    Value best_value = -INFINITE_VALUE, alpha = -INFINITE_VALUE, delta = -INFINITE_VALUE;
    Value beta = INFINITE_VALUE;
    hash_new_generation(transposition_table);
    clear_statistics_tables();

    unsigned lines = unsigned(std::max(option_as_int("MultiPV"), 1));
    WeakenedPlay weakened;
    weakened.level = option_as_int("Skill Level");
    const bool weakening = weakened.level < 20;
    if (weakening) lines = std::max(lines, 4u);
    line_count = std::min<unsigned>(lines, unsigned(root_entries.size()));

    const bool time_managed = search_limits.uses_time_management();
    for (int depth = 1;
         !halted() && depth <= MAX_ITERATION && (search_limits.depth == 0 || depth <= search_limits.depth);
         ++depth) {
        best_move_changes *= 0.5;
        for (RootEntry& entry : root_entries) entry.previous_score = entry.score;

        // A halt ends the iteration after the line being searched: the lines
        // searched so far are sorted and reported, and the steps after the
        // lines still run, so the log and a weakened pick see them.
        for (line_index = 0; line_index < int(line_count) && !halted(); ++line_index) {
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

                if (halted()) break;

                if ((best_value <= alpha || best_value >= beta) && search_elapsed_ms() > VERBOSE_AFTER_MS)
                    write_line(print_info_lines(board, depth, alpha, beta));

                if (best_value > alpha && best_value < beta) break;
                if (best_value >= beta) {
                    beta = std::min(best_value + delta, INFINITE_VALUE);
                } else {
                    alpha = std::max(best_value - delta, -INFINITE_VALUE);
                    set_flag(stop_flags.root_failed_low, true);
                    set_flag(stop_flags.halt_on_ponderhit, false);
                }
                delta += delta / 2;
            }

            sort_root_entries(root_entries, 0, std::size_t(line_index) + 1);
            if (line_index + 1 == int(line_count) || search_elapsed_ms() > VERBOSE_AFTER_MS)
                write_line(print_info_lines(board, depth, alpha, beta));
        }
        if (!halted()) set_flag(stop_flags.iteration_done, true);

        if (weakening && depth == weakened.level + 1) pick_weakened_move(weakened);

        if (search_log_enabled()) {
            const int logged =
                weakened.picked_move != MOVE_NONE ? find_root_entry(root_entries, weakened.picked_move) : 0;
            const RootEntry& entry = root_entries[std::size_t(std::max(logged, 0))];
            write_search_log_line(board, depth, entry.score, search_elapsed_ms(), entry.line);
        }

        if (search_limits.mate != 0 && best_value >= MATE_BOUND &&
            MATE_VALUE - best_value <= 2 * int64_t(search_limits.mate))
            set_flag(stop_flags.halt, true);

        if (time_managed && !halted() && !flag_is_set(stop_flags.halt_on_ponderhit)) {
            if (depth >= 5 && depth <= 49 && line_count == 1)
                time_budget.instability_factor.store(1.0 + best_move_changes, std::memory_order_relaxed);
            if (root_entries.size() == 1 || iteration_time_is_up(search_elapsed_ms())) hold_for_ponderhit(false, true);
        }
    }

    if (weakening) {
        const Move picked = weakened.picked_move != MOVE_NONE ? weakened.picked_move : pick_weakened_move(weakened);
        move_to_front(picked);
    }
}

void write_pv_to_hash(const RootEntry& entry, Board& board) {
    walk_root_line<PV_STATE_RECORDS>(entry, board, [](Board& at, Move m) {
        const HashKey key = at.state->position_key;
        const HashEntry* stored = hash_lookup(transposition_table, key);
        if (!stored || entry_move(*stored) != m)
            hash_store(transposition_table, key, NO_VALUE, HASH_NO_BOUND, HASH_DEPTH_NONE, m, NO_VALUE);
    });
}

void read_pv_from_hash(RootEntry& entry, Board& board) {
    StateRecord states[PV_STATE_RECORDS];
    Value expected = entry.score;
    Move m = entry.line[0];
    entry.line.clear();
    // The root is ply 1, so the position after the n-th move of the line is
    // ply n + 1, where the search stored its value.
    int ply = 1;
    int made = 0;
    for (;;) {
        entry.line.push_back(m);
        make_move_checked(board, m, states[made++]);
        ply += 1;
        expected = -expected;
        const HashEntry* stored = hash_lookup(transposition_table, board.state->position_key);
        if (!stored || score_from_hash(entry_value(*stored), ply) != expected) break;
        const Move next = entry_move(*stored);
        if (next == MOVE_NONE || !move_is_pseudo_legal(board, next)) break;
        CheckData check_data;
        init_check_data(check_data, board);
        if (!move_is_legal(board, next, check_data.pinned)) break;
        if (ply >= MAX_PLY || made == PV_STATE_RECORDS) break;
        if (is_drawn(board) && ply > 2) break;
        m = next;
    }
    entry.line.push_back(MOVE_NONE);
    while (made > 0) {
        --made;
        unmake_move(board, entry.line[std::size_t(made)]);
    }
}
