// The iterative deepening under the clock thread's limit checks, for the
// drivers on release 6's thread layer (releases 6 and 5).
#pragma once

#include <cstdint>

struct Board;

// Clears every thread's deepest ply, starts the clock thread, runs the
// iterative deepening on `board` and stops the clock again; returns once no
// limit check of this search can still run, so none can halt the next one.
void deepen_under_clock(Board& board);

// The deepening's time test after an iteration under the clock, given the
// milliseconds since the search started: the optimum scaled by the
// instability of the best move is used up, or the maximum is reached.
bool iteration_time_is_up(int64_t elapsed);
