// Tessel's benchmark: the first thirty built-in positions, depth 13 by
// default, each set up on a board of the benchmark's own, so the command
// loop keeps its position.
#include <span>

#include "core/board.h"
#include "protocol/benchmark_driver.h"
#include "protocol/r4/benchmark_run.h"

namespace {

constexpr int TESSEL_BENCHMARK_POSITION_COUNT = 30;

}  // namespace

void run_benchmark(Board& board, std::istream& words) {
    Board bench_board;
    run_release4_benchmark(
        board, bench_board, words,
        {.default_limit = "13", .positions = std::span(BENCHMARK_FEN_TEXTS, TESSEL_BENCHMARK_POSITION_COUNT)});
}
