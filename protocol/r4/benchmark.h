// Release 4's "bench" driver and move-path counting ("perft"): its
// defaults, its sixteen built-in positions, limits in seconds for "time",
// and depths in half plies for the counter.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>

#include "core/types.h"
#include "protocol/benchmark_driver.h"

struct Board;

// The first sixteen of the shared list, from the start position on.
constexpr int BENCHMARK_POSITION_COUNT = 16;
inline const std::span<const char* const, BENCHMARK_POSITION_COUNT> BENCHMARK_POSITIONS{
    BENCHMARK_FEN_TEXTS, BENCHMARK_POSITION_COUNT};

// Reads up to five words: table megabytes ("32"), threads ("1"), limit
// ("12"), position source ("default", "current" or a file name) and limit
// kind ("depth", "time" in seconds, "nodes", "mate" or "perft"). Leaves the
// board at the last position of the list. "perft" writes "\nPerft <plies>
// leaf nodes: <count>" to standard error after each position.
void run_benchmark(Board& board, std::istream& words);

// The leaves of the legal-move tree to `depth` half plies; depths up to two
// half plies count one ply. Counts exactly in 64 bits.
uint64_t count_move_paths(Board& board, Depth depth);

// The count below the root for depths above two half plies: the moves of
// the last ply are counted by generating them, not by making them.
uint64_t count_move_paths_below(Board& board, Depth depth);
