// One whole search of release 4 on the main search thread, from the time
// budget to the "bestmove" line: the book, contempt, iterative deepening
// with aspiration windows over one or more principal lines, the "info"
// lines, weakened play, the search log, and the limit check the clock
// thread runs after each wait. What release 5 declares alike is in
// search/r4/driver_calls.h; this header adds release 4's time plan, draw
// scores and clock period.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "protocol/r4/uci.h"
#include "search/r4/driver_calls.h"

struct TimeBudget;

// The time the search aims to use, with the extra time of an unstable line.
int64_t planned_search_time();

// The deepening's time test after an iteration under the clock, given the
// milliseconds since the search started: 62 % of the planned time is used
// up, or the maximum is reached.
bool iteration_time_is_up(int64_t elapsed);

// The draw scores of one search: with a contempt factor (percent of a pawn)
// and analysis mode off, the side to move scores a draw as a loss of the
// contempt scaled by the game phase (0..128), the other side as a gain.
void set_draw_values(Value table[COLOR_NB], Color side_to_move, int phase, int contempt_factor,
                     bool analyse_mode);

// The clock thread's period for a search under these limits, milliseconds.
int clock_period_ms(const SearchLimits& limits, const TimeBudget& budget);

// How long the clock thread may wait before its next check, `elapsed` ms
// into the search: its period, but no longer than until the maximum time of
// a search under the clock runs out, at least 1 ms. A period of up to 100
// ms would otherwise carry the search past the maximum by more than the
// clock's reserve.
int clock_wait_ms(int period, int64_t elapsed);
