// Release 4's evaluations per second over its bench positions, with warm
// caches and with the caches missed on every call (bench/r4/
// evaluate_bench_steps.h); release 6's twin is bench/evaluate_bench.cpp.
#include "bench/r4/evaluate_bench_steps.h"
#include "eval/r4/evaluate.h"
#include "protocol/r4/benchmark.h"

namespace {

using namespace evaluate_bench;

const BenchBoards& bench_boards() {
    static const BenchBoards b(BENCHMARK_POSITIONS);
    return b;
}

void evaluate_one(const Board& board) {
    Value margin;
    benchmark::DoNotOptimize(evaluate(board, margin));
    benchmark::DoNotOptimize(margin);
}

void BM_R4EvaluateWarmCaches(benchmark::State& state) { run_warm(state, bench_boards(), evaluate_one); }
BENCHMARK(BM_R4EvaluateWarmCaches)->Arg(0);

void BM_R4EvaluateColdCaches(benchmark::State& state) { run_cold(state, bench_boards(), evaluate_one); }
BENCHMARK(BM_R4EvaluateColdCaches)->Arg(0);

}  // namespace
