// One whole search of release 3 on the main search thread, from the time
// budget to the "bestmove" line. Unlike release 4 it writes no "info nodes"
// line before "bestmove", keeps the aspiration window off known wins and
// mates, widens a failed window from its own bounds, and logs each
// iteration with its last root value.
#include "search/r4/search_driver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>

#include "book/opening_book.h"
#include "book/search_log.h"
#include "core/board.h"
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

constexpr int MAX_ITERATION = MAX_PLY;
// After this many milliseconds the search also reports aspiration failures
// and every finished line.
constexpr int64_t VERBOSE_AFTER_MS = 3000;
// Root scores beyond this are known wins or mates: no aspiration window.
constexpr Value WINDOW_SCORE_LIMIT = KNOWN_WIN_VALUE - 1;
constexpr Value ASPIRATION_DELTA = 16;
// The early-stop test: every other root move fails two pawns below the best.
constexpr Value EASY_MOVE_MARGIN = 2 * PAWN_VALUE_MG;

bool halted() { return flag_is_set(stop_flags.halt); }

// The output lock is held from before the text until after the flush, so lines from different
// threads do not mix and a waiting reader gets each one at once.
void write_line(const std::string& text) { std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK; }

// Searches the root again without its best move, three plies shallower and with a zero-width
// window just below the margin; a result under the window means that no other move comes close. At
// depth 12 this is a nine-ply search. The excluded move and the pruning switch must be cleared
// afterwards, because the next iteration starts from the same frame.
bool best_move_is_clear(Board& board, SearchFrame* root_frame, Value best_value, int depth) {
    root_frame->excluded_move = root_entries[0].line[0];
    root_frame->skip_early_pruning = 1;
    const Value v = search_non_pv(board, root_frame, best_value - EASY_MOVE_MARGIN - 1, best_value - EASY_MOVE_MARGIN,
                                  ONE_PLY * depth - 6, false);
    root_frame->excluded_move = MOVE_NONE;
    root_frame->skip_early_pruning = 0;
    return v < best_value - EASY_MOVE_MARGIN;
}

// An index of 0 needs no swap and a negative one means the move is not in the list; both leave the
// list untouched.
void swap_to_front(Move move) {
    const int index = find_root_entry(root_entries, move);
    if (index > 0) std::swap(root_entries[0], root_entries[std::size_t(index)]);
}

// Uses the move picked during the deepening, or picks one now if the search ended before that
// depth. It must run after the last sort of the root entries, which could otherwise undo the swap.
void finish_weakened_play(WeakenedPlay& weakened) {
    if (weakened.level > 19) return;
    const Move picked = weakened.picked_move != MOVE_NONE ? weakened.picked_move : pick_weakened_move(weakened);
    swap_to_front(picked);
}

}  // namespace

// Expects the root board, the limits and the root entries to be set. The three routes, no root
// moves, a book move or a full deepening, each leave the move to print in root_entries[0] and meet
// again at the wait before "bestmove".
void run_search() {
    // Built at the first search, so that the clock of that moment seeds it.
    OpeningBook& book = static_book();

    const Color us = root_board.side_to_move;
    root_color = us;
    init_time_budget(time_budget, search_limits, root_board.game_ply, us);

    if (root_entries.empty()) {
        // The placeholder keeps root_entries[0] readable for the "bestmove" code below. Without
        // moves the side to move is scored as mated when in check and as drawn otherwise.
        root_entries.emplace_back(MOVE_NONE);
        write_line("info depth 0 score " +
                   score_text(in_check(root_board) ? -MATE_VALUE : DRAW_VALUE, -INFINITE_VALUE, INFINITE_VALUE));
    } else {
        Move book_move = MOVE_NONE;
        if (option_as_int("OwnBook") && !search_limits.infinite && !search_limits.mate)
            book_move = probe_book(book, root_board, option_as_text("Book File"), option_as_int("Best Book Move"));
        // A book move is played only if it is among the root entries; otherwise the normal search
        // runs.
        if (book_move != MOVE_NONE && find_root_entry(root_entries, book_move) >= 0) {
            swap_to_front(book_move);
        } else {
            set_draw_values(DrawValueTable, us, material_phase(root_board), option_as_int("Contempt Factor"),
                            option_as_int("UCI_AnalyseMode") != 0);
            write_search_log_header(root_board, search_limits);

            for (SearchThread* thread : ThreadPool.threads) thread->deepest_ply.store(0, std::memory_order_relaxed);
            ThreadPool.sleep_while_idle.store(option_as_int("Use Sleeping Threads") != 0);

            ClockThread* clock = ThreadPool.clock_thread;
            // The period is stored before the wake because the clock thread waits without limit
            // while it is 0 and has to find the new value when it wakes.
            clock->period.store(clock_period_ms(search_limits, time_budget));
            wake_thread(clock);
            deepen_iteratively(root_board);
            ThreadPool.sleep_while_idle.store(true);
            clock->period.store(0);
            // Wait until a limit check of this search that may still run is
            // over, so that it cannot halt the next search.
            { std::lock_guard<Lock> quiet(clock->check_lock); }

            write_search_log_footer(root_board, root_entries[0].line, search_elapsed_ms());
        }
    }

    // A book move or a finished deepening can get here early, yet the UCI protocol wants no
    // "bestmove" during an infinite or pondering search until the GUI ends it.
    if (!halted() && hold_for_ponderhit(true, false))
        wait_until_flag(main_search_thread(ThreadPool), stop_flags.halt);

    const RootEntry& best = root_entries[0];
    std::string text = "bestmove " + move_text(best.line[0], root_board.chess960);
    if (best.line.size() > 1 && best.line[0] != MOVE_NONE && best.line[1] != MOVE_NONE)
        text += " ponder " + move_text(best.line[1], root_board.chess960);
    write_line(text);
}

// Three nested loops: over depths, over the lines of MultiPV, and over windows until a line's
// score falls strictly inside one. The outcome is left in root_entries, best line first, or the
// weakened choice when playing below full skill.
void deepen_iteratively(Board& board) {
    // Zeroed as a whole; the frame before the root holds the null move, so
    // that the root's gain and threat steps see no previous move.
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    SearchFrame* const root_frame = frames + ROOT_FRAME_INDEX;
    (root_frame - 1)->current_move = MOVE_NULL;
    Value best_value = -INFINITE_VALUE, alpha = -INFINITE_VALUE, beta = INFINITE_VALUE;
    Value delta = ASPIRATION_DELTA;
    best_move_changes = 0;
    previous_best_move_changes = 0;
    hash_new_generation(transposition_table);
    clear_statistics_tables();

    unsigned lines = unsigned(std::max(option_as_int("MultiPV"), 1));
    WeakenedPlay weakened;
    weakened.level = option_as_int("Skill Level");
    const bool weakening = weakened.level <= 19;
    // Weakened play needs several candidates to choose from, so at least four lines are searched,
    // but never more than there are root moves: skill level 10 with three legal moves gives three.
    if (weakening && lines < 4) lines = 4;
    line_count = std::min<unsigned>(lines, unsigned(root_entries.size()));

    const bool time_managed = search_limits.uses_time_management();
    for (int depth = 1; depth <= MAX_ITERATION && !halted() && !(search_limits.depth != 0 && depth > search_limits.depth);
         ++depth) {
        // Scores are saved before the iteration overwrites them, since each line's window is
        // centred on its previous score.
        for (RootEntry& entry : root_entries) entry.previous_score = entry.score;
        previous_best_move_changes = best_move_changes;
        best_move_changes = 0;

        for (line_index = 0; line_index < int(line_count); ++line_index) {
            const Value previous = root_entries[std::size_t(line_index)].previous_score;
            if (depth >= 5 && std::abs(previous) <= WINDOW_SCORE_LIMIT) {
                // A previous score of 40 gives the window 24 to 56.
                alpha = previous - ASPIRATION_DELTA;
                beta = previous + ASPIRATION_DELTA;
                delta = ASPIRATION_DELTA;
            } else {
                alpha = -INFINITE_VALUE;
                beta = INFINITE_VALUE;
            }

            for (;;) {
                best_value = search_root(board, root_frame, alpha, beta, ONE_PLY * depth, false);

                // Sorting starts at the current line, so the lines already finished in this
                // iteration keep their places in front.
                sort_root_entries(root_entries, std::size_t(line_index), root_entries.size());
                // The lines are stored in the hash table again because the search may have
                // overwritten their entries.
                for (int i = 0; i <= line_index; ++i) write_pv_to_hash(root_entries[std::size_t(i)], board);

                // A halt leaves the iteration at once, unreported.
                if (halted()) {
                    finish_weakened_play(weakened);
                    return;
                }
                if (alpha < best_value && best_value < beta) break;

                if (search_elapsed_ms() > VERBOSE_AFTER_MS) write_line(print_info_lines(board, depth, alpha, beta));

                // A score this large would take many small steps to reach, so the whole range is
                // opened at once.
                if (std::abs(best_value) > WINDOW_SCORE_LIMIT) {
                    alpha = -INFINITE_VALUE;
                    beta = INFINITE_VALUE;
                } else if (best_value < beta) {
                    set_flag(stop_flags.root_failed_low, true);
                    // From the window 24 to 56, a first failure moves alpha to 8 and a second to
                    // -16, while delta grows from 16 to 24 and then 36; beta stays where it is.
                    alpha = std::max(alpha - delta, -INFINITE_VALUE);
                    // An earlier iteration may have decided to stop at the ponderhit; a falling
                    // score withdraws that, and the time test below decides anew.
                    set_flag(stop_flags.halt_on_ponderhit, false);
                    delta += delta / 2;
                } else {
                    beta = std::min(beta + delta, INFINITE_VALUE);
                    delta += delta / 2;
                }
            }

            // A later line can score higher than an earlier one, so the finished lines are put in
            // order among themselves before they are reported.
            sort_root_entries(root_entries, 0, std::size_t(line_index) + 1);
            if (line_index + 1 == int(line_count) || search_elapsed_ms() > VERBOSE_AFTER_MS)
                write_line(print_info_lines(board, depth, alpha, beta));
        }

        // Level 3 picks after depth 4; finish_weakened_play puts the choice in front when the
        // search ends.
        if (weakening && depth == weakened.level + 1) pick_weakened_move(weakened);

        if (search_log_enabled())
            write_search_log_line(board, depth, best_value, search_elapsed_ms(), root_entries[0].line);

        // Mate in N moves takes at most 2N plies: a limit of 3 halts once the mate is no more than
        // 6 plies away. The 64-bit product keeps a huge limit from overflowing.
        if (search_limits.mate != 0 && best_value > MATE_BOUND - 1 &&
            MATE_VALUE - best_value <= 2 * int64_t(search_limits.mate))
            set_flag(stop_flags.halt, true);

        if (time_managed && !flag_is_set(stop_flags.halt_on_ponderhit)) {
            // Comes before the planned time is read below, so that changes of the best move in
            // this and the previous iteration can count in this iteration's decision.
            if (depth >= 5 && depth <= 49 && line_count == 1)
                add_instability_time(time_budget, best_move_changes, previous_best_move_changes);

            const int64_t elapsed = search_elapsed_ms();
            // With 10000 ms planned, no further iteration is wanted after 6200 ms.
            bool stop = elapsed > planned_search_time() * 62 / 100;

            // The extra search is made only if the time test has not already decided. With 10000
            // ms planned it needs more than 2000 ms elapsed, unless there is a single root move.
            if (depth >= 12 && !stop && line_count == 1 && best_value > -MATE_BOUND &&
                (root_entries.size() == 1 || elapsed > planned_search_time() / 5))
                stop = best_move_is_clear(board, root_frame, best_value, depth);

            if (stop) hold_for_ponderhit(false, true);
        }
    }

    finish_weakened_play(weakened);
}
