// Release 5's "bench" driver and move-path counting ("perft", "divide"):
// its defaults, its thirty built-in positions, limits in seconds for
// "time", and depths in half plies for the counter.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>

#include "core/types.h"
#include "protocol/benchmark_driver.h"

struct Board;

// The first thirty of the shared list, from the start position on.
constexpr int BENCHMARK_POSITION_COUNT = 30;
inline const std::span<const char* const, BENCHMARK_POSITION_COUNT> BENCHMARK_POSITIONS{
    BENCHMARK_FEN_TEXTS, BENCHMARK_POSITION_COUNT};

// Reads up to five words: table megabytes ("32"), threads ("1"), limit
// ("13"), position source ("default", "current" or a file name) and limit
// kind ("depth", "time" in seconds, "nodes", "mate", "perft" or "divide").
// Leaves the board at the last position of the list. On standard error,
// "perft" writes "\nPerft <plies> leaf nodes: <count>" after each position
// and "divide" "<move>: <count>" for each root move in generation order.
// The debug counters, then the totals, close the run.
void run_benchmark(Board& board, std::istream& words);

// The leaves of the legal-move tree to `depth` half plies; depths up to two
// half plies (zero and below too) count one ply. Counts exactly in 64 bits.
uint64_t count_move_paths(Board& board, Depth depth);

// The count below the root for even depths of four half plies or more: the
// moves of the last ply are counted by generating them, not by making them.
uint64_t count_move_paths_below(Board& board, Depth depth);
