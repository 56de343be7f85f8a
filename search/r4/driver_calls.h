// What a search driver of release 4's form offers the rest of its program,
// declared alike by release 4 (search/r4/search_driver.h) and release 5
// (its search/search_driver.h): one whole search on the main search
// thread, the iterative deepening, the "info" lines, weakened play, the
// principal lines written into and read back from the table, and the limit
// check the clock thread runs. Each release's header adds its time plan
// and draw scores.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"

struct Board;
struct OpeningBook;
struct RootEntry;

// "Skill Level" play for one search.
struct WeakenedPlay {
    int level = 20;               // "Skill Level", 0..20; play is weakened at 19 and below
    Move picked_move = MOVE_NONE;
};

// Runs the search that start_search handed over (main search thread).
void run_search();

// The start at the root: a root without legal moves gets one MOVE_NONE
// entry and its "info depth 0" line, a book move among the root entries
// (when "OwnBook" is on and the search has neither "infinite" nor "mate")
// goes first. False when either ends the search before it starts.
bool root_needs_search(OpeningBook& book);

// Swaps the root entry of `move`, when there is one, to the front.
void move_to_front(Move move);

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

// The time and node limit test, run by the clock thread.
void check_clock();
