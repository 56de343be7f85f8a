// Release 4's benchmark: the first sixteen positions, depth 12 by default,
// run on the command loop's own board.
#include "protocol/r4/benchmark.h"

#include "protocol/r4/benchmark_run.h"

void run_benchmark(Board& board, std::istream& words) {
    run_release4_benchmark(board, board, words, {.default_limit = "12", .positions = BENCHMARK_POSITIONS});
}
