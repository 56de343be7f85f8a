// What the benchmark of every release does alike: its five argument words,
// the "Hash" and "Threads" assignment, the position list, the walk over the
// positions with their standard-error lines, and the closing block. Each
// release's benchmark.cpp adds its defaults, limits and per-position work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct Board;
struct SearchThread;

// The built-in benchmark positions: release 6 runs all of them, the
// earlier releases the first sixteen.
constexpr int BENCHMARK_FEN_TEXT_COUNT = 37;
extern const char* const BENCHMARK_FEN_TEXTS[BENCHMARK_FEN_TEXT_COUNT];

// The five words in their order; a word missing at the end of the line
// keeps the default given.
struct BenchmarkArguments {
    std::string hash_megabytes;
    std::string threads;
    std::string limit;
    std::string source;  // "default", "current" or a file name
    std::string limit_kind;
};

BenchmarkArguments read_benchmark_arguments(std::istream& words, BenchmarkArguments defaults);

// Assigns "Hash" and "Threads" their words as "setoption" would: their
// change actions run, a value out of range is ignored.
void assign_benchmark_options(const BenchmarkArguments& arguments);

// The FEN texts to run: the built-in list for "default", the board's own
// position for "current", else the non-empty lines of the named file (a
// line that is no valid FEN is skipped with a note on standard error).
// Returns false, after "Unable to open file " and the name on standard
// error, when the file cannot be read.
bool benchmark_positions(const std::string& source, const Board& board, const char* const* builtin,
                         std::size_t builtin_count, std::vector<std::string>& positions);

struct BenchmarkTotals {
    uint64_t nodes = 0;
    uint64_t elapsed_ms = 1;  // milliseconds plus 1, so that a division by it is defined
};

// Sets the board to each position in turn (Chess960 from "UCI_Chess960",
// the given owner), writes "\nPosition: i/n" to standard error and adds the
// node count `run_one` returns for it. Leaves the board at the last one.
BenchmarkTotals run_benchmark_positions(Board& board, const std::vector<std::string>& positions,
                                        SearchThread* owner, const std::function<uint64_t(Board&)>& run_one);

// The closing block on standard error: time, nodes, nodes per second.
void print_benchmark_totals(const BenchmarkTotals& totals);
