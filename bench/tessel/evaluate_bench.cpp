// Release Tessel's evaluations per second over its thirty bench positions
// (argument 0), and over the sixteen release 4's bench uses (argument 16),
// with warm caches and with the caches missed on every call (bench/r4/
// evaluate_bench_steps.h); release 4's twin is bench/r4/evaluate_bench.cpp.
#include <span>

#include "bench/r4/evaluate_bench_steps.h"
#include "eval/r4/evaluate.h"
#include "protocol/benchmark_driver.h"

namespace {

using namespace evaluate_bench;

constexpr int TESSEL_BENCH_POSITION_COUNT = 30;

const BenchBoards& bench_boards() {
    static const BenchBoards b(std::span(BENCHMARK_FEN_TEXTS, TESSEL_BENCH_POSITION_COUNT));
    return b;
}

void evaluate_one(const Board& board) { benchmark::DoNotOptimize(evaluate(board)); }

void BM_TesselEvaluateWarmCaches(benchmark::State& state) { run_warm(state, bench_boards(), evaluate_one); }
BENCHMARK(BM_TesselEvaluateWarmCaches)->Arg(0)->Arg(16);

void BM_TesselEvaluateColdCaches(benchmark::State& state) { run_cold(state, bench_boards(), evaluate_one); }
BENCHMARK(BM_TesselEvaluateColdCaches)->Arg(0)->Arg(16);

}  // namespace
