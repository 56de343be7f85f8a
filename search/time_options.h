// The time options release 6's budget reads and the reserve they keep: each
// move to come holds its "Move Overhead" back, up to OVERHEAD_MOVES_CAP
// moves. The budget itself (search/time_budget.cpp) is the same for every
// release that plans with the importance curve; a release that keeps other
// reserves places its own time_options.h first on its include path.
#pragma once

#include <algorithm>
#include <cstdint>

#include "protocol/options.h"

constexpr int OVERHEAD_MOVES_CAP = 40;  // most moves whose overhead is reserved

// The option values the budget depends on, read once per search.
struct TimeOptions {
    int minimum_thinking_time = 20;  // "Minimum Thinking Time"
    int move_overhead = 30;          // "Move Overhead"
    int slow_mover = 80;             // "Slow Mover", percent
    bool ponder = true;              // "Ponder"
};

// The current option values.
inline TimeOptions read_time_options() {
    TimeOptions options;
    options.minimum_thinking_time = option_as_int("Minimum Thinking Time");
    options.move_overhead = option_as_int("Move Overhead");
    options.slow_mover = option_as_int("Slow Mover");
    options.ponder = option_as_int("Ponder") != 0;
    return options;
}

// Milliseconds the answer to this move keeps back from the clock: no plan
// takes more than the clock less one "Move Overhead".
inline int64_t answer_reserve(const TimeOptions& options) { return options.move_overhead; }

// Milliseconds held back when the clock must last `moves` more moves.
inline int64_t time_reserve(const TimeOptions& options, int moves) {
    return int64_t(options.move_overhead) * (2 + std::min(moves, OVERHEAD_MOVES_CAP));
}
