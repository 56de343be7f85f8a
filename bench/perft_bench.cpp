// Move-path counting from the start position: leaves per second of the
// generator together with making and unmaking moves.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/board.h"
#include "protocol/benchmark.h"
#include "protocol/uci.h"

namespace {

void build_tables_once() {
    static const bool built = (build_start_up_tables(), true);
    (void)built;
}

void perft_from(benchmark::State& state, const char* fen, bool chess960) {
    build_tables_once();
    const Depth depth = Depth(state.range(0));
    Board board;
    set_from_fen(board, fen, chess960, nullptr);
    uint64_t leaves = 0;
    for (auto _ : state) {
        leaves = count_move_paths_below(board, depth);
        benchmark::DoNotOptimize(leaves);
    }
    state.counters["leaves"] = double(leaves);
    state.counters["leaves_per_second"] =
        benchmark::Counter(double(leaves) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State& state) { perft_from(state, START_FEN, false); }

// A middle game with every special move: castling both ways, en passant,
// promotions and many pins.
void BM_PerftMiddleGame(benchmark::State& state) {
    perft_from(state, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false);
}

void BM_PerftChess960(benchmark::State& state) {
    perft_from(state, "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true);
}

}  // namespace

BENCHMARK(BM_PerftStart)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftMiddleGame)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftChess960)->Arg(5)->Unit(benchmark::kMillisecond);
