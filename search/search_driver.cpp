/*
 * Carries a search from the root position to the printed best move: draw scores and time budget
 * are set up, the root is searched at growing depths, and the front root entry is reported. The
 * stages share root_entries, sorted best first, and line_index, which tells both the deepening
 * loop and the report how many lines the current depth has reached. The stop flags are polled
 * between steps, so a halted search still leaves through the same closing code.
 */
#include "search/search_driver.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "protocol/move_text.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "search/clock_check.h"
#include "search/hash_table.h"
#include "search/move_orderer.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/sync.h"
#include "search/threads.h"
#include "search/time_budget.h"

namespace {

// Lines longer than this are not written into the table (a line never
// holds more than one move per ply).
constexpr int PV_STATE_RECORDS = 128;

// After this many milliseconds the search also reports unfinished
// iterations and aspiration failures.
constexpr int64_t VERBOSE_AFTER_MS = 3000;

int64_t elapsed_ms() { return now_ms() - search_start_time; }

bool halted() { return flag_is_set(stop_flags.halt); }

void write_line(const std::string& text) { std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK; }

// Takes the maximum over the pool's threads. Relaxed loads are enough because the figure is only
// printed and nothing is ordered by it.
int selective_depth() {
    int deepest = 0;
    for (const SearchThread* thread : ThreadPool.threads)
        deepest = std::max(deepest, thread->deepest_ply.load(std::memory_order_relaxed));
    return deepest;
}

}  // namespace

void run_search() {
    Color us = root_board.side_to_move;
    init_time_budget(time_budget, search_limits, us, root_board.game_ply);

    // Contempt is in hundredths of a pawn. A positive setting makes a draw score below zero for
    // the side to move at the root and equally far above zero for its opponent.
    int contempt = option_as_int("Contempt") * PAWN_VALUE_EG;
    DrawValueTable[us] = -(contempt / 100);
    DrawValueTable[~us] = contempt / 100;

    // With no root move, a MOVE_NONE entry is added so that the code below can still read
    // root_entries[0].
    if (root_entries.empty()) {
        RootEntry none(MOVE_NONE);
        root_entries.push_back(none);
        write_line("info depth 0 score " + score_text(in_check(root_board) ? -MATE_VALUE : DRAW_VALUE));
    } else {
        deepen_under_clock(root_board);
    }

    // The protocol allows no bestmove during an infinite or pondering search until the interface
    // speaks, so a search that ended by itself may have to wait here.
    if (!halted() && hold_for_ponderhit(true, false))
        wait_until_flag(main_search_thread(ThreadPool), stop_flags.halt);

    RootEntry& best = root_entries[0];
    std::cout << OUTPUT_LOCK;
    std::string text = "bestmove " + move_text(best.line[0], root_board.chess960);
    if (best.line.size() > 1) {
        text += " ponder " + move_text(best.line[1], root_board.chess960);
    } else if (best.line[0] != MOVE_NONE) {
        // Reached only for a line of one real move; MOVE_NONE could not be made on the board to
        // look up a reply.
        Move ponder = fetch_ponder_move(best, root_board);
        if (ponder != MOVE_NONE) text += " ponder " + move_text(ponder, root_board.chess960);
    }
    std::cout << text << std::endl << OUTPUT_UNLOCK;
}

// Leaves its result in root_entries, best first. Two zeroed frames lie before the root's frame, so
// looking back two plies from the root stays inside the array.
void deepen_iteratively(Board& board) {
    SearchFrame frames[SEARCH_FRAME_COUNT] = {};
    Depth depth = 0;
    best_move_changes = 0.0;
    Value best_value = -INFINITE_VALUE, alpha = -INFINITE_VALUE, delta = -INFINITE_VALUE;
    Value beta = INFINITE_VALUE;
    hash_new_generation(transposition_table);
    clear_statistics_tables();

    int lines = option_as_int("MultiPV");
    WeakenedPlay weakened;
    weakened.level = option_as_int("Skill Level");
    // Zero candidates means full strength. Otherwise up to four moves compete, and the line count
    // is raised to match so that each of them gets a score of its own.
    weakened.candidates = weakened.level < 20 ? unsigned(std::min<std::size_t>(4, root_entries.size())) : 0;
    lines = std::max(lines, int(weakened.candidates));

    while (++depth < MAX_PLY && !halted() && !(search_limits.depth != 0 && search_limits.depth < depth)) {
        // Older changes of best move fade by half per iteration: 2.0 counts as 1.0 at the next
        // depth and 0.5 at the one after.
        best_move_changes *= 0.5;
        // Must run before any line is searched: these scores centre the windows and stand in for
        // lines not yet reached at this depth.
        for (RootEntry& entry : root_entries) entry.previous_score = entry.score;

        int line_count = std::min(lines, int(root_entries.size()));
        for (line_index = 0; line_index < line_count && !halted(); ++line_index) {
            if (depth >= 5) {
                delta = 16;
                Value previous = root_entries[line_index].previous_score;
                alpha = std::max(previous - 16, -INFINITE_VALUE);
                beta = std::min(previous + 16, INFINITE_VALUE);
            }

            // Repeats one line until its score falls strictly inside the window. From a previous
            // score of 50 the window is 34 to 66; a result of 30 moves it to 14 to 50, and the
            // margin grows from 16 to 24, then 36.
            for (;;) {
                best_value = search_root(board, frames + 2, alpha, beta, depth, false);

                // Sorts from line_index on, so the lines already settled at this depth keep their
                // places.
                sort_root_entries(root_entries, std::size_t(line_index), root_entries.size());
                for (int i = 0; i <= line_index; ++i) write_pv_to_hash(root_entries[i], board);

                // Comes before the window tests because the value of an interrupted search says
                // nothing reliable about the bounds.
                if (halted()) break;

                if (lines == 1 && (best_value <= alpha || best_value >= beta) && elapsed_ms() > VERBOSE_AFTER_MS)
                    write_line(print_info_lines(board, depth, alpha, beta));

                if (best_value <= alpha) {
                    beta = (alpha + beta) / 2;
                    alpha = std::max(best_value - delta, -INFINITE_VALUE);
                    set_flag(stop_flags.root_failed_low, true);
                    // Lets the time check at the end of the iteration run again, since it is
                    // skipped while this flag is set.
                    set_flag(stop_flags.halt_on_ponderhit, false);
                } else if (best_value >= beta) {
                    alpha = (alpha + beta) / 2;
                    beta = std::min(best_value + delta, INFINITE_VALUE);
                } else {
                    break;
                }
                delta += delta / 2;
            }

            // A later line can score above an earlier one, so the finished lines are put in order
            // together.
            sort_root_entries(root_entries, 0, std::size_t(line_index) + 1);

            if (halted())
                write_line("info nodes " + std::to_string(node_count(board)) + " time " + std::to_string(elapsed_ms()));
            else if (line_index + 1 == line_count || elapsed_ms() > VERBOSE_AFTER_MS)
                write_line(print_info_lines(board, depth, alpha, beta));
        }
        if (!halted()) set_flag(stop_flags.iteration_done, true);

        // The choice is made at a shallow depth, such as depth 4 for level 3, and kept while the
        // search goes on. A search that ends sooner chooses after the loop.
        if (weakened.candidates != 0 && depth == weakened.level + 1) pick_weakened_move(weakened);

        // The limit counts moves while the score counts plies: a mate in 3 is 5 plies away, within
        // 2 * 3, but a mate in 4 is 7 plies and does not stop the search.
        if (search_limits.mate != 0 && best_value > MATE_BOUND - 1 && MATE_VALUE - best_value <= 2 * int64_t(search_limits.mate))
            set_flag(stop_flags.halt, true);

        if (search_limits.uses_time_management() && !halted() && !flag_is_set(stop_flags.halt_on_ponderhit)) {
            // A steady best move gives a factor of 1.0; a remaining change count of 0.5 gives 1.5.
            if (depth >= 5 && lines == 1)
                time_budget.instability_factor.store(best_move_changes + 1.0, std::memory_order_relaxed);
            if (root_entries.size() == 1 || iteration_time_is_up(elapsed_ms())) hold_for_ponderhit(false, true);
        }
    }

    if (weakened.candidates != 0) {
        Move picked = weakened.picked_move != MOVE_NONE ? weakened.picked_move : pick_weakened_move(weakened);
        int index = find_root_entry(root_entries, picked);
        if (index > 0) std::swap(root_entries[0], root_entries[std::size_t(index)]);
    }
}

// Returns all lines as one string so that the caller can write them under a single output lock. It
// needs the window just searched, so callers pass alpha and beta before changing them.
std::string print_info_lines(const Board& board, Depth depth, Value alpha, Value beta) {
    // The added millisecond keeps the division for nodes per second from dividing by zero.
    int64_t elapsed = elapsed_ms() + 1;
    int count = std::min(option_as_int("MultiPV"), int(root_entries.size()));
    int seldepth = selective_depth();
    // The clock thread may read the counter at the same time.
    uint64_t nodes = node_count(board);

    std::ostringstream text;
    bool first = true;
    for (int i = 0; i < count; ++i) {
        const RootEntry& entry = root_entries[std::size_t(i)];
        // Lines beyond line_index show the last iteration's depth and score. At depth 8 with
        // line_index 1, the third line is printed as depth 7; at depth 1 there is no earlier
        // iteration to quote, so it is left out.
        bool updated = i <= line_index;
        if (depth == 1 && !updated) continue;
        Depth shown = updated ? depth : depth - 1;
        Value v = updated ? entry.score : entry.previous_score;

        if (!first) text << '\n';
        first = false;
        text << "info depth " << shown << " seldepth " << seldepth << " multipv " << i + 1 << " score "
             << score_text(v);
        // Alpha and beta belong to the line searched last, so only that line can be marked as a
        // bound.
        if (i == line_index) {
            if (v >= beta)
                text << " lowerbound";
            else if (v <= alpha)
                text << " upperbound";
        }
        text << " nodes " << nodes << " nps " << nodes * 1000 / uint64_t(elapsed) << " time " << elapsed << " pv";
        for (Move m : entry.line) text << ' ' << move_text(m, board.chess960);
    }
    return text.str();
}

// Needs root_entries sorted best first and at least one candidate. Each score gets a push made of
// a fixed share of its distance from the top and a random part scaled by the spread, and the
// highest sum wins, the earlier move on a tie.
Move pick_weakened_move(WeakenedPlay& play) {
    // One generator for the life of the process, seeded from the wall clock
    // so that weakened play differs from game to game.
    static std::unique_ptr<ShiftMultiplyRandom> generator;
    if (!generator) generator = std::make_unique<ShiftMultiplyRandom>(uint64_t(wall_clock_ms()));

    int64_t top = root_entries[0].score;
    int64_t variance = std::min<int64_t>(top - root_entries[play.candidates - 1].score, 198);
    // Falls from 120 at level 0 to 82 at level 19, so the remainder below never divides by zero
    // for the levels that have candidates.
    uint32_t weakness = uint32_t(120 - 2 * play.level);
    int64_t best_score = -INFINITE_VALUE;
    play.picked_move = MOVE_NONE;

    for (unsigned i = 0; i < play.candidates; ++i) {
        int64_t s = root_entries[i].score;
        // A gap above 396 to the entry before ends the contest, as the entries after it score no
        // better.
        if (i > 0 && root_entries[i - 1].score > s + 396) break;
        uint32_t u = uint32_t(generator->draw());
        // At level 10 with two candidates at 100 and 60, the first gets 0 to 30 and the second 31
        // to 62, giving 100 to 130 against 91 to 122, so the weaker move can win.
        int64_t push = (int64_t(weakness) * (top - s) + variance * int64_t(u % weakness)) / 128;
        if (s + push > best_score) {
            best_score = s + push;
            play.picked_move = root_entries[i].line[0];
        }
    }
    return play.picked_move;
}

// Plays the line out on the board, storing each move under the position it is played from, then
// takes everything back so the board returns unchanged.
void write_pv_to_hash(const RootEntry& entry, Board& board) {
    StateRecord states[PV_STATE_RECORDS];
    int made = 0;
    for (Move m : entry.line) {
        if (m == MOVE_NONE || made == PV_STATE_RECORDS) break;
        HashKey key = board.state->position_key;
        HashLookup slot = hash_lookup(transposition_table, key);
        // An entry that already holds this move is kept, since overwriting it would replace its
        // score and depth with blanks.
        if (!(slot.found && entry_move(*slot.entry) == m))
            save_hash_entry(slot.entry, key, NO_VALUE, HASH_NO_BOUND, HASH_DEPTH_NONE, m, NO_VALUE,
                            transposition_table.generation);
        make_move_checked(board, m, states[made++]);
    }
    // Moves must be undone in the reverse order of making; made counts exactly those that were
    // played.
    while (made > 0) {
        --made;
        unmake_move(board, entry.line[std::size_t(made)]);
    }
}

// Looks for a reply in the hash table after the line's first move, which must be a real move.
Move fetch_ponder_move(RootEntry& entry, Board& board) {
    StateRecord state;
    Move first = entry.line[0];
    make_move_checked(board, first, state);
    HashLookup slot = hash_lookup(transposition_table, board.state->position_key);
    Move candidate = slot.found ? entry_move(*slot.entry) : MOVE_NONE;
    if (candidate != MOVE_NONE) {
        // A table hit can come from another position, so the move counts only if it is legal here.
        // The test has to run before the first move is taken back.
        LegalMoveArray legal(board);
        if (!legal.contains(candidate)) candidate = MOVE_NONE;
    }
    unmake_move(board, first);
    // Appended even when it is MOVE_NONE, so the caller tests the returned move and not the line's
    // length.
    entry.line.push_back(candidate);
    return candidate;
}
