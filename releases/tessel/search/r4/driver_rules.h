// What release 4's search driver (search/r4/search_driver.cpp) takes from
// release Tessel: a halted iteration still sorts and reports the lines
// searched so far and runs its closing steps; the best-move changes are one
// count that fades by 0.8 per iteration, which also holds the early-stop
// test back while a change is still felt; the clock checks the limits every
// CLOCK_CHECK_MS milliseconds; the early-stop test clears only what it set
// on the root frame; " ponder " only with a second move. The window and
// the search log's line are release 4's.
#pragma once

#include <string>

#include "core/r4/scales.h"
#include "core/types.h"
#include "protocol/coordinate_text.h"
#include "releases/tessel/search/clock_running.h"
#include "releases/tessel/search/instability_time.h"
#include "search/r4/aspiration_rules.h"
#include "search/r4/search_state.h"

struct DriverRules : AspirationRules {
    static constexpr const char* SLEEPING_OPTION = "Idle Threads Sleep";
    static constexpr bool RESTORES_ROOT_FRAME = false;
    static constexpr bool NODES_LINE = true;
    static constexpr bool REPORTS_HALTED_ITERATION = true;

    // Each iteration keeps this share of the changes counted before it.
    static constexpr double CHANGE_COUNT_DECAY = 0.8;
    // The early stop checks that the best move is clear only while no change
    // of the best move has been counted: the fading count stays above this
    // for some 160 iterations after a change.
    static constexpr double STABLE_COUNT_LIMIT = 2.220446049250313e-16;

    static void start_clock(ClockThread& clock) { ::start_clock(clock); }
    static void stop_clock(ClockThread& clock) { ::stop_clock(clock); }

    static void start_best_move_changes() { best_move_change_count = 0.0; }
    static void open_iteration_best_move_changes() { best_move_change_count *= CHANGE_COUNT_DECAY; }
    static void count_best_move_change() { best_move_change_count += 1.0; }
    static void add_best_move_instability() { add_instability_time(time_budget, best_move_change_count); }
    static bool best_move_settled() { return best_move_change_count <= STABLE_COUNT_LIMIT; }

    static std::string bestmove_text(const RootEntry& best, bool chess960) {
        std::string text = "bestmove " + move_text(best.line[0], chess960);
        if (best.line.size() > 1 && best.line[1] != MOVE_NONE) text += " ponder " + move_text(best.line[1], chess960);
        return text;
    }
};
