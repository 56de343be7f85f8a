// Release 3's benchmark: release 4's sixteen positions and defaults, each
// position set up on a board of the benchmark's own, so "bench" and "perft"
// leave the command loop's position (and its history) as they found it.
#include "core/board.h"
#include "protocol/r4/benchmark.h"
#include "protocol/r4/benchmark_run.h"

void run_benchmark(Board& board, std::istream& words) {
    Board bench_board;
    run_release4_benchmark(board, bench_board, words, {.default_limit = "12", .positions = BENCHMARK_POSITIONS});
}
