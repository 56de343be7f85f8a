// The evaluation benchmarks of release 4 and of the releases built on it:
// evaluations per second over a program's bench positions, with warm caches
// (the usual case inside a search) and with both caches missed on every
// call. Each program's bench file names its evaluation call and positions.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "core/board.h"
#include "eval/r4/material.h"
#include "eval/r4/pawns.h"
#include "protocol/options.h"
#include "protocol/r4/uci.h"
#include "search/r4/threads.h"

namespace evaluate_bench {

// The program's start-up tables and option table, one cache owner, and the
// boards of the given positions (set up once, the first time it is asked).
struct BenchBoards {
    std::unique_ptr<SearchThread> owner;
    std::vector<Board> boards;

    explicit BenchBoards(std::span<const char* const> positions) {
        register_options(Options);
        build_start_up_tables();
        owner = std::make_unique<SearchThread>(0);
        boards.resize(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i)
            set_from_fen(boards[i], positions[i], false, owner.get());
    }
};

// Every board once per iteration through evaluate_one(board), which keeps
// its results from being optimised away; the first state.range(0) boards
// when the benchmark has an argument, else all of them.
template <class EvaluateOne>
void run_warm(benchmark::State& state, const BenchBoards& b, EvaluateOne evaluate_one) {
    const std::size_t count = state.range(0) ? std::size_t(state.range(0)) : b.boards.size();
    for (auto _ : state)
        for (std::size_t i = 0; i < count; ++i) evaluate_one(b.boards[i]);
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}

// The same with both cache entries of each board emptied before its call,
// two stores that force both probes to recompute.
template <class EvaluateOne>
void run_cold(benchmark::State& state, const BenchBoards& b, EvaluateOne evaluate_one) {
    const std::size_t count = state.range(0) ? std::size_t(state.range(0)) : b.boards.size();
    for (auto _ : state)
        for (std::size_t i = 0; i < count; ++i) {
            const Board& board = b.boards[i];
            pawn_cache_slot(b.owner->pawn_cache, board.state->pawn_key).filled = false;
            material_cache_slot(b.owner->material_cache, board.state->material_key).filled = false;
            evaluate_one(board);
        }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}

}  // namespace evaluate_bench
