// The benchmark and move-path counting of release 4, shared with the
// releases built on it: the argument words, limits in seconds for "time",
// depths in half plies for the counter.
#include "protocol/r4/benchmark_run.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "core/r4/scales.h"
#include "protocol/move_paths.h"
#include "protocol/options.h"
#include "protocol/r4/benchmark.h"
#include "protocol/r4/uci.h"
#include "search/r4/hash_table.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"

void run_release4_benchmark(Board& loop_board, Board& bench_board, std::istream& words, const BenchmarkSetup& setup) {
    BenchmarkArguments arguments = read_benchmark_arguments(words, {"32", "1", setup.default_limit, "default", "depth"});
    assign_benchmark_options(arguments);
    hash_clear(transposition_table);

    SearchLimits limits;
    const std::string& kind = arguments.limit_kind;
    // The limit word's leading whole number; one beyond 32 bits reads as no
    // number (0), as the words of "go" do, so that "perft 99999999999"
    // counts one ply rather than run for ever.
    const int64_t wide_limit = leading_integer(arguments.limit);
    const int32_t limit = wide_limit < INT32_MIN || wide_limit > INT32_MAX ? 0 : int32_t(wide_limit);
    if (kind == "time") {
        // Seconds; a limit too large in milliseconds saturates.
        limits.move_time = int32_t(std::clamp<int64_t>(int64_t(limit) * 1000, INT32_MIN, INT32_MAX));
    } else if (kind == "nodes") {
        limits.nodes = limit;
    } else if (kind == "mate") {
        limits.mate = limit;
    } else {
        limits.depth = limit;
    }

    std::vector<std::string> positions;
    if (!benchmark_positions(arguments.source, loop_board, setup.positions.data(), setup.positions.size(), positions))
        return;

    SearchThread* owner = ThreadPool.threads.empty() ? nullptr : main_search_thread(ThreadPool);
    BenchmarkTotals totals = run_benchmark_positions(bench_board, positions, owner, [&](Board& position) {
        if (kind == "perft") {
            // Half plies for the counter; deeper than the search horizon
            // would only overflow the stack.
            const Depth half_plies = 2 * std::clamp(limits.depth, -MAX_PLY, MAX_PLY);
            uint64_t count = count_move_paths(position, half_plies);
            std::cerr << "\nPerft " << limits.depth << " leaf nodes: " << count << std::endl;
            return count;
        }
        SetupStackHolder no_setup_stack;
        start_search(ThreadPool, position, limits, std::vector<Move>(), no_setup_stack);
        wait_search_finished(ThreadPool);
        return node_count(root_board);
    });
    print_benchmark_totals(totals);
}

uint64_t count_move_paths(Board& board, Depth depth) {
    if (depth > 2) return count_move_paths_below(board, depth);
    return LegalMoveArray(board).size();
}

uint64_t count_move_paths_below(Board& board, Depth depth) { return count_leaves_below<2>(board, depth); }
