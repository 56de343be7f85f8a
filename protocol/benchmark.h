// The "bench" driver and move-path counting ("perft").
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/types.h"
#include "protocol/benchmark_driver.h"

struct Board;

// The built-in positions of "bench": the whole shared list.
constexpr int BENCHMARK_POSITION_COUNT = BENCHMARK_FEN_TEXT_COUNT;
inline const char* const (&BENCHMARK_POSITIONS)[BENCHMARK_POSITION_COUNT] = BENCHMARK_FEN_TEXTS;

// Reads up to five words: table megabytes ("16"), threads ("1"), limit
// ("13"), position source ("default", "current" or a file name) and limit
// kind ("depth", "time", "nodes", "mate" or "perft"). Leaves the board at
// the last position of the list.
void run_benchmark(Board& board, std::istream& words);

// Counts the leaves of the legal-move tree and prints "move: count" per
// root move on standard output.
uint64_t count_move_paths(Board& board, Depth depth);

// The same count without printing. The moves of the last ply are counted by
// generating them, not by making them. Depth 1 counts the legal moves,
// depth 0 or less counts 1.
uint64_t count_move_paths_below(Board& board, Depth depth);
