// One whole search of release 5 on the main search thread, from the time
// budget to the "bestmove" line: contempt, the book, iterative deepening
// with aspiration windows over one or more principal lines, the "info"
// lines, weakened play, the search log, and the limit check the clock
// thread runs.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"

struct Board;
struct RootEntry;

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
// table, following stored moves while their values alternate with the
// entry's score; the board is changed and restored.
void read_pv_from_hash(RootEntry& entry, Board& board);

// Milliseconds since the search started.
int64_t search_elapsed_ms();
// The time the search aims to use: int(optimum x instability factor x 0.71).
int64_t scaled_optimum();

// The time and node limit test, run by the clock thread every 5 ms.
void check_clock();

// The draw scores of one search: the side to move scores a draw as the loss
// of "Contempt Factor" percent of an end-game pawn, the other side as a gain.
void set_draw_values(Value table[COLOR_NB], Color side_to_move, int contempt_factor);
