// Release 5's benchmark: thirty built-in positions, depth 13 by default,
// each set up on a board of the benchmark's own (the command loop keeps its
// position); "perft" counts each position's move paths and "divide" those
// below each root move.
#include "protocol/benchmark.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "protocol/benchmark_driver.h"
#include "protocol/coordinate_text.h"
#include "protocol/move_paths.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/uci.h"
#include "search/hash_table.h"
#include "search/search_state.h"
#include "search/threads.h"

namespace {

// The limit word's leading whole number, saturated to 32 bits.
int32_t benchmark_limit_value(const std::string& limit_word) {
    const int64_t value = leading_integer(limit_word);
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Half plies for the counter; deeper than the search horizon would only
// overflow the stack.
Depth counter_depth(int32_t plies) { return 2 * std::clamp<int32_t>(plies, -MAX_PLY, MAX_PLY); }

// "divide": each root move in generation order with the paths below it.
uint64_t divide_move_paths(Board& board, int32_t plies) {
    uint64_t total = 0;
    const LegalMoveArray legal(board);
    for (const ScoredMove& entry : legal) {
        StateRecord record;
        make_move_checked(board, entry.move, record);
        const uint64_t count = plies < 2 ? 1 : count_move_paths(board, counter_depth(plies) - 2);
        unmake_move(board, entry.move);
        std::cerr << move_text(entry.move, board.chess960) << ": " << count << std::endl;
        total += count;
    }
    return total;
}

}  // namespace

void run_benchmark(Board& board, std::istream& words) {
    const BenchmarkArguments arguments = read_benchmark_arguments(words, {"32", "1", "13", "default", "depth"});
    assign_benchmark_options(arguments);
    hash_clear(transposition_table);

    SearchLimits limits;
    const std::string& kind = arguments.limit_kind;
    const int32_t limit = benchmark_limit_value(arguments.limit);
    if (kind == "time")
        // Seconds; a limit too large in milliseconds saturates.
        limits.move_time = int32_t(std::clamp<int64_t>(int64_t(limit) * 1000, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    else if (kind == "nodes")
        limits.nodes = limit;
    else if (kind == "mate")
        limits.mate = limit;
    else
        limits.depth = limit;

    std::vector<std::string> positions;
    if (!benchmark_positions(arguments.source, board, BENCHMARK_POSITIONS.data(), BENCHMARK_POSITIONS.size(),
                             positions))
        return;

    SearchThread* owner = ThreadPool.threads.empty() ? nullptr : main_search_thread(ThreadPool);
    Board bench_board;
    const BenchmarkTotals totals = run_benchmark_positions(bench_board, positions, owner, [&](Board& position) {
        if (kind == "divide") return divide_move_paths(position, limits.depth);
        if (kind == "perft") {
            const uint64_t count = count_move_paths(position, counter_depth(limits.depth));
            std::cerr << "\nPerft " << limits.depth << " leaf nodes: " << count << std::endl;
            return count;
        }
        SetupStackHolder no_setup_stack;
        start_search(ThreadPool, position, limits, no_setup_stack);
        wait_search_finished(ThreadPool);
        return node_count(root_board);
    });

    print_debug_counters();
    print_benchmark_totals(totals);
}

uint64_t count_move_paths(Board& board, Depth depth) {
    if (depth > 2) return count_move_paths_below(board, depth);
    return LegalMoveArray(board).size();
}

uint64_t count_move_paths_below(Board& board, Depth depth) { return count_leaves_below<2>(board, depth); }
