// One whole search of release 4 on the main search thread, from the time
// budget to the "bestmove" line: the book, contempt, iterative deepening
// with aspiration windows over one or more principal lines, the "info"
// lines, weakened play, the search log, and the limit check the clock
// thread runs.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"
#include "protocol/r4/uci.h"

struct Board;
struct RootEntry;
struct TimeBudget;

// "Skill Level" play for one search.
struct WeakenedPlay {
    int level = 20;               // "Skill Level", 0..20; play is weakened at 19 and below
    Move picked_move = MOVE_NONE;
};

// Runs the search that start_search handed over (main search thread).
void run_search();

// The iterative deepening over the root entries on the given board.
void deepen_iteratively(Board& board);

// The "info depth" lines of every principal line, joined by "\n", without a
// final line end. Depth in plies; (alpha, beta) is the window of the line
// at line_index.
std::string print_info_lines(const Board& board, int depth, Value alpha, Value beta);

// Chooses, stores and returns the weakened move among the first line_count
// root entries.
Move pick_weakened_move(WeakenedPlay& play);

// Stores the entry's line into the transposition table; the board is
// changed and restored.
void write_pv_to_hash(const RootEntry& entry, Board& board);

// Rebuilds the entry's line from its first move and the transposition
// table; the board is changed and restored.
void read_pv_from_hash(RootEntry& entry, Board& board);

// Milliseconds since the search started.
int64_t search_elapsed_ms();
// The time the search aims to use, with the extra time of an unstable line.
int64_t planned_search_time();

// The time and node limit test, run by the clock thread after each wait.
void check_clock();

// The draw scores of one search: with a contempt factor (percent of a pawn)
// and analysis mode off, the side to move scores a draw as a loss of the
// contempt scaled by the game phase (0..128), the other side as a gain.
void set_draw_values(Value table[COLOR_NB], Color side_to_move, int phase, int contempt_factor,
                     bool analyse_mode);

// The clock thread's period for a search under these limits, milliseconds.
int clock_period_ms(const SearchLimits& limits, const TimeBudget& budget);
