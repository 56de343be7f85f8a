// The iterative deepening under the clock thread's limit checks, for the
// drivers on release 6's thread layer (releases 6 and 5).
#pragma once

struct Board;

// Clears every thread's deepest ply, starts the clock thread, runs the
// iterative deepening on `board` and stops the clock again; returns once no
// limit check of this search can still run, so none can halt the next one.
void deepen_under_clock(Board& board);
