// The benchmark of release 4 in the form the releases built on it share:
// each gives its default limit and built-in positions, and the board the
// positions are set up on.
#pragma once

#include <iosfwd>
#include <span>

struct Board;

struct BenchmarkSetup {
    const char* default_limit;                // the third word's default
    std::span<const char* const> positions;  // the list "default" runs
};

// Reads the five words (table megabytes "32", threads "1", limit, position
// source "default", "current" or a file name, limit kind "depth", "time" in
// seconds, "nodes", "mate" or "perft"), assigns "Hash" and "Threads", clears
// the table and searches or counts each position set up on bench_board.
// loop_board gives the "current" position; bench_board may be the same
// board, which is then left at the last position.
void run_release4_benchmark(Board& loop_board, Board& bench_board, std::istream& words, const BenchmarkSetup& setup);
