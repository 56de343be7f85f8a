// Release 4's evaluations per second over its bench positions, with warm
// caches (the usual case inside a search) and with the caches missed on
// every call; release 6's twin is bench/evaluate_bench.cpp.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/board.h"
#include "eval/r4/evaluate.h"
#include "protocol/options.h"
#include "protocol/r4/benchmark.h"
#include "protocol/r4/uci.h"
#include "search/r4/threads.h"

namespace {

struct BenchBoards {
    std::unique_ptr<SearchThread> owner;
    std::vector<Board> boards;

    BenchBoards() {
        register_options(Options);
        build_start_up_tables();
        owner = std::make_unique<SearchThread>(0);
        boards.resize(BENCHMARK_POSITION_COUNT);
        for (int i = 0; i < BENCHMARK_POSITION_COUNT; ++i)
            set_from_fen(boards[i], BENCHMARK_POSITIONS[i], false, owner.get());
    }
};

BenchBoards& bench_boards() {
    static BenchBoards b;
    return b;
}

void BM_R4EvaluateWarmCaches(benchmark::State& state) {
    BenchBoards& b = bench_boards();
    Value margin;
    for (auto _ : state) {
        for (const Board& board : b.boards) {
            benchmark::DoNotOptimize(evaluate(board, margin));
            benchmark::DoNotOptimize(margin);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.boards.size()));
}
BENCHMARK(BM_R4EvaluateWarmCaches);

void BM_R4EvaluateColdCaches(benchmark::State& state) {
    BenchBoards& b = bench_boards();
    Value margin;
    for (auto _ : state) {
        for (const Board& board : b.boards) {
            // Two stores that force both probes to recompute their entries.
            pawn_cache_slot(b.owner->pawn_cache, board.state->pawn_key).filled = false;
            material_cache_slot(b.owner->material_cache, board.state->material_key).filled = false;
            benchmark::DoNotOptimize(evaluate(board, margin));
            benchmark::DoNotOptimize(margin);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.boards.size()));
}
BENCHMARK(BM_R4EvaluateColdCaches);

}  // namespace
