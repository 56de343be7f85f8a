// Evaluations per second over the bench positions, with warm caches (the
// usual case inside a search) and with the caches missed on every call.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/board.h"
#include "eval/evaluate.h"
#include "protocol/benchmark.h"
#include "protocol/uci.h"
#include "search/threads.h"

namespace {

struct BenchBoards {
    std::unique_ptr<SearchThread> owner;
    std::vector<Board> boards;

    BenchBoards() {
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

void BM_EvaluateWarmCaches(benchmark::State& state) {
    BenchBoards& b = bench_boards();
    for (auto _ : state) {
        for (const Board& board : b.boards) benchmark::DoNotOptimize(evaluate(board));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.boards.size()));
}
BENCHMARK(BM_EvaluateWarmCaches);

void BM_EvaluateColdCaches(benchmark::State& state) {
    BenchBoards& b = bench_boards();
    for (auto _ : state) {
        for (const Board& board : b.boards) {
            // Two stores that force both probes to recompute their entries.
            b.owner->pawn_cache[board.state->pawn_key & (PAWN_CACHE_SIZE - 1)].filled = false;
            b.owner->material_cache[board.state->material_key & (MATERIAL_CACHE_SIZE - 1)].filled = false;
            benchmark::DoNotOptimize(evaluate(board));
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(b.boards.size()));
}
BENCHMARK(BM_EvaluateColdCaches);

}  // namespace
