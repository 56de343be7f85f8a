// One whole search on the main search thread of release 4 and of the
// releases whose driver differs only in its rules (search/r4/driver_rules.h,
// which such a release shadows): from the time budget through the book, the
// contempt and the iterative deepening to the "bestmove" line.
#include "search/r4/search_driver.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "book/opening_book.h"
#include "book/search_log.h"
#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/r4/attacks.h"
#include "core/r4/bitboard.h"
#include "core/r4/scales.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/material.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/r4/move_text.h"
#include "search/r4/driver_rules.h"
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
// After this many milliseconds the search also reports aspiration failures
// and every finished line.
constexpr int64_t VERBOSE_AFTER_MS = 3000;

// The margin of the early-stop test: a best move that beats every other one
// by two pawns.
constexpr Value EASY_MOVE_MARGIN = 2 * PAWN_VALUE_MG;

bool halted() { return flag_is_set(stop_flags.halt); }

void write_line(const std::string& text) { std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK; }

// Without the best root move, does every other move fail clearly below the
// best value? Searched on the root frame with its excluded move set; the
// frame is restored afterwards, or as the release has it only the two
// fields set here are cleared.
bool best_move_is_clear(Board& board, SearchFrame* root_frame, Value best_value, int depth) {
    const SearchFrame saved = *root_frame;
    root_frame->excluded_move = root_entries[0].line[0];
    root_frame->skip_early_pruning = 1;
    // As a cut node (a release whose search keeps no such flag ignores it).
    const Value v = search_non_pv(board, root_frame, best_value - EASY_MOVE_MARGIN - 1, best_value - EASY_MOVE_MARGIN,
                                  ONE_PLY * depth - 6, true);
    if constexpr (DriverRules::RESTORES_ROOT_FRAME) {
        *root_frame = saved;
    } else {
        root_frame->excluded_move = MOVE_NONE;
        root_frame->skip_early_pruning = 0;
    }
    return v < best_value - EASY_MOVE_MARGIN;
}

}  // namespace

void run_search() {
    // Built at the first search, so that the clock of that moment seeds it.
    OpeningBook& book = static_book();

    const Color us = root_board.side_to_move;
    root_color = us;
    init_time_budget(time_budget, search_limits, root_board.game_ply, us);

    const bool searched = root_needs_search(book);
    if (searched) {
        set_draw_values(DrawValueTable, us, material_phase(root_board), option_as_int("Contempt Factor"),
                        option_as_int("UCI_AnalyseMode") != 0);
        write_search_log_header(root_board, search_limits);

        for (SearchThread* thread : ThreadPool.threads) thread->deepest_ply.store(0, std::memory_order_relaxed);
        ThreadPool.sleep_while_idle.store(option_as_int(DriverRules::SLEEPING_OPTION) != 0);

        ClockThread& clock = *ThreadPool.clock_thread;
        DriverRules::start_clock(clock);
        deepen_iteratively(root_board);
        ThreadPool.sleep_while_idle.store(true);
        DriverRules::stop_clock(clock);
    }

    if (searched) write_search_log_footer(root_board, root_entries[0].line, search_elapsed_ms());

    if constexpr (DriverRules::NODES_LINE)
        write_line("info nodes " + std::to_string(node_count(root_board)) + " time " +
                   std::to_string(search_elapsed_ms() + 1));

    if (!halted() && hold_for_ponderhit(true, false))
        wait_until_flag(main_search_thread(ThreadPool), stop_flags.halt);

    write_line(DriverRules::bestmove_text(root_entries[0], root_board.chess960));
}

void deepen_iteratively(Board& board) {
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* const root_frame = frames + ROOT_FRAME_INDEX;
    (root_frame - 1)->current_move = MOVE_NULL;
    DriverRules::start_best_move_changes();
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
        DriverRules::open_iteration_best_move_changes();

        // A release that reports a halted iteration ends its line loop here.
        for (line_index = 0; line_index < int(line_count) && !(DriverRules::REPORTS_HALTED_ITERATION && halted());
             ++line_index) {
            DriverRules::open_window(root_entries[std::size_t(line_index)].previous_score, depth, alpha, beta, delta);

            for (;;) {
                best_value = search_root(board, root_frame, alpha, beta, ONE_PLY * depth, false);

                sort_root_entries(root_entries, std::size_t(line_index), root_entries.size());
                for (int i = 0; i <= line_index; ++i) write_pv_to_hash(root_entries[std::size_t(i)], board);

                if (halted()) {
                    stopped = true;
                    break;
                }

                if (alpha < best_value && best_value < beta) break;

                if (search_elapsed_ms() > VERBOSE_AFTER_MS) write_line(print_info_lines(board, depth, alpha, beta));
                if (DriverRules::widen_window(best_value, alpha, beta, delta)) {
                    set_flag(stop_flags.root_failed_low, true);
                    set_flag(stop_flags.halt_on_ponderhit, false);
                }
            }
            if (stopped && !DriverRules::REPORTS_HALTED_ITERATION) break;

            sort_root_entries(root_entries, 0, std::size_t(line_index) + 1);
            if (line_index + 1 == int(line_count) || search_elapsed_ms() > VERBOSE_AFTER_MS)
                write_line(print_info_lines(board, depth, alpha, beta));
        }
        if (stopped && !DriverRules::REPORTS_HALTED_ITERATION) break;
        if (!halted()) set_flag(stop_flags.iteration_done, true);

        if (weakening && depth == weakened.level + 1) pick_weakened_move(weakened);

        if (search_log_enabled()) {
            const RootEntry& entry = DriverRules::logged_entry(weakened.picked_move);
            write_search_log_line(board, depth, DriverRules::logged_value(entry, best_value), search_elapsed_ms(),
                                  entry.line);
        }

        if (search_limits.mate != 0 && best_value > MATE_BOUND - 1 &&
            MATE_VALUE - best_value <= 2 * int64_t(search_limits.mate))
            set_flag(stop_flags.halt, true);

        if (time_managed && !(DriverRules::REPORTS_HALTED_ITERATION && halted()) &&
            !flag_is_set(stop_flags.halt_on_ponderhit)) {
            if (depth >= 5 && depth <= 49 && line_count == 1) DriverRules::add_best_move_instability();

            const int64_t elapsed = search_elapsed_ms();
            bool stop = iteration_time_is_up(elapsed);

            if (depth >= 12 && DriverRules::best_move_settled() && !stop && line_count == 1 && best_value > -MATE_BOUND &&
                (root_entries.size() == 1 || elapsed > planned_search_time() / 5))
                stop = best_move_is_clear(board, root_frame, best_value, depth);

            if (stop) hold_for_ponderhit(false, true);
        }
    }

    if (weakening) {
        const Move picked = weakened.picked_move != MOVE_NONE ? weakened.picked_move : pick_weakened_move(weakened);
        move_to_front(picked);
    }
}
