// The time options of the budgets that keep emergency reserves (releases 4
// and 5) and the reserve they keep: "Emergency Base Time" once and
// "Emergency Move Time" for each move to come, up to "Emergency Move
// Horizon" moves, against transmission delays. The budgets themselves
// differ (release 4's table of importance, release 5's curve); both plan
// with these options.
#pragma once

#include <algorithm>
#include <cstdint>

#include "protocol/options.h"

// The option values the budget depends on, read once per search.
struct TimeOptions {
    int emergency_move_horizon = 40;  // "Emergency Move Horizon", moves
    int emergency_base_time = 200;    // "Emergency Base Time", ms
    int emergency_move_time = 70;     // "Emergency Move Time", ms per move
    int minimum_thinking_time = 20;   // "Minimum Thinking Time", ms
    int slow_mover = 100;             // "Slow Mover", percent
    bool ponder = true;               // "Ponder"
};

// The current option values.
inline TimeOptions read_time_options() {
    TimeOptions options;
    options.emergency_move_horizon = option_as_int("Emergency Move Horizon");
    options.emergency_base_time = option_as_int("Emergency Base Time");
    options.emergency_move_time = option_as_int("Emergency Move Time");
    options.minimum_thinking_time = option_as_int("Minimum Thinking Time");
    options.slow_mover = option_as_int("Slow Mover");
    options.ponder = option_as_int("Ponder") != 0;
    return options;
}

// Milliseconds the answer to this move keeps back from the clock: no plan
// takes more than the clock less one "Emergency Move Time".
inline int64_t answer_reserve(const TimeOptions& options) { return options.emergency_move_time; }

// Milliseconds held back when the clock must last `moves` more moves.
inline int64_t time_reserve(const TimeOptions& options, int moves) {
    return options.emergency_base_time +
           int64_t(options.emergency_move_time) * std::min(moves, options.emergency_move_horizon);
}
