// The steps of release 4's search driver that release 3 keeps as they are:
// the clock's start and stop, the count of best-move changes (this iteration's and
// the one before), and an iteration that a halt ends without its closing
// steps. Their DriverRules derive from DriverSteps; a release whose driver
// takes other steps gives its own DriverRules every member below.
#pragma once

#include <mutex>

#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"
#include "search/r4/time_budget.h"
#include "search/sync.h"

struct DriverSteps {
    // A halt ends the iteration at once: no lines are sorted or reported,
    // no move is picked and no search-log line is written for it.
    static constexpr bool REPORTS_HALTED_ITERATION = false;

    // The clock wakes at the period the limits and the budget ask for. Once
    // the search is over it waits again without a limit, and the stop
    // returns only when a limit check of this search that may still run is
    // over, so that it cannot halt the next search.
    static void start_clock(ClockThread& clock) {
        clock.period.store(clock_period_ms(search_limits, time_budget));
        wake_thread(&clock);
    }
    static void stop_clock(ClockThread& clock) {
        clock.period.store(0);
        std::lock_guard<Lock> quiet(clock.check_lock);
    }

    // Best-move changes: none at the start of a search; each iteration
    // counts its own and keeps the count of the one before.
    static void start_best_move_changes() {
        best_move_changes = 0;
        previous_best_move_changes = 0;
    }
    static void open_iteration_best_move_changes() {
        previous_best_move_changes = best_move_changes;
        best_move_changes = 0;
    }
    static void count_best_move_change() { best_move_changes += 1; }
    static void add_best_move_instability() {
        add_instability_time(time_budget, best_move_changes, previous_best_move_changes);
    }
    // The early-stop test runs whatever the best move did.
    static bool best_move_settled() { return true; }
};
