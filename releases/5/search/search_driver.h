// One whole search of release 5 on the main search thread, from the time
// budget to the "bestmove" line: contempt, the book, iterative deepening
// with aspiration windows over one or more principal lines, the "info"
// lines, weakened play, the search log, and the limit check the clock
// thread runs every 5 ms. What release 4 declares alike is in
// search/r4/driver_calls.h (a line read back from the table follows stored
// moves while their values alternate with the entry's score); this header
// adds release 5's time plan and draw scores.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "search/r4/driver_calls.h"

// The time the search aims to use: int(optimum x instability factor x 0.71).
int64_t scaled_optimum();

// The draw scores of one search: the side to move scores a draw as the loss
// of "Contempt Factor" percent of an end-game pawn, the other side as a gain.
void set_draw_values(Value table[COLOR_NB], Color side_to_move, int contempt_factor);
