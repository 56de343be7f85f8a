// One whole search on the main search thread, from the time budget to the
// "bestmove" line: iterative deepening with aspiration windows over one or
// more principal lines, the "info" lines, weakened play, and the limit check
// the clock thread runs.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"

struct Board;
struct RootEntry;

// "Skill Level" play for one search.
struct WeakenedPlay {
    int level = 20;            // "Skill Level", 0..20
    unsigned candidates = 0;   // 0 when off, else min(4, root entries)
    Move picked_move = MOVE_NONE;
};

// Runs the search that start_search handed over (main search thread).
void run_search();

// The iterative deepening over the root entries on the given board.
void deepen_iteratively(Board& board);

// The "info depth" lines of every principal line, joined by "\n", without a
// final line end.
std::string print_info_lines(const Board& board, Depth depth, Value alpha, Value beta);

// Chooses, stores and returns the weakened move.
Move pick_weakened_move(WeakenedPlay& play);

// Stores the entry's line into the transposition table; the board is
// changed and restored.
void write_pv_to_hash(const RootEntry& entry, Board& board);

// For a line of one move: the table's move after it when it is legal there
// (MOVE_NONE otherwise), appended to the line.
Move fetch_ponder_move(RootEntry& entry, Board& board);

// The time the search aims to use: the optimum scaled by the instability
// of the best move, truncated to milliseconds.
int64_t scaled_optimum();

// The time and node limit test, run by the clock thread every 5 ms.
void check_clock();
