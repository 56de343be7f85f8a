/*
 * Runs a fixed workload over a list of positions and counts legal-move trees. The bench command
 * turns its words into options and one search limit, then hands the shared driver a callback that
 * either searches a position or counts its move paths. Searches run on the thread pool, and the
 * callback blocks until each one ends, so positions are handled one after another. The path
 * counters work on the caller's board and take back each move they make.
 */
#include "protocol/benchmark.h"

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "protocol/benchmark_driver.h"
#include "protocol/move_paths.h"
#include "protocol/move_text.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/uci.h"
#include "search/hash_table.h"
#include "search/search_state.h"
#include "search/threads.h"

namespace {

// A limit word's leading whole number, saturated to 32 bits.
int32_t benchmark_limit_value(const std::string& limit_word) {
    // Clamping happens in 64 bits before the narrowing: 5000000000 becomes 2147483647 instead of
    // wrapping to an unrelated number.
    int64_t value = leading_integer(limit_word);
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

}  // namespace

void run_benchmark(Board& board, std::istream& words) {
    BenchmarkArguments arguments = read_benchmark_arguments(words, {"16", "1", "13", "default", "depth"});
    assign_benchmark_options(arguments);
    // Entries left by earlier searches would change the node counts, so the table is emptied
    // before the first position.
    hash_clear(transposition_table);

    SearchLimits limits;
    const std::string& kind = arguments.limit_kind;
    // A kind not named here falls through to depth. That covers "perft", whose callback branch
    // reads limits.depth.
    if (kind == "time") limits.move_time = benchmark_limit_value(arguments.limit);
    else if (kind == "nodes") limits.nodes = leading_integer(arguments.limit);
    else if (kind == "mate") limits.mate = benchmark_limit_value(arguments.limit);
    else limits.depth = benchmark_limit_value(arguments.limit);

    std::vector<std::string> positions;
    // On failure nothing is searched, but the options are already assigned and the table is
    // already cleared.
    if (!benchmark_positions(arguments.source, board, BENCHMARK_POSITIONS, BENCHMARK_POSITION_COUNT, positions))
        return;

    SearchThread* owner = ThreadPool.threads.empty() ? nullptr : main_search_thread(ThreadPool);
    BenchmarkTotals totals = run_benchmark_positions(board, positions, owner, [&](Board& position) {
        if (kind == "perft") return count_move_paths(position, limits.depth);
        SetupStackHolder no_setup_stack;
        start_search(ThreadPool, position, limits, no_setup_stack);
        // root_board.nodes is the finished search's count only after this wait.
        wait_search_finished(ThreadPool);
        return uint64_t(root_board.nodes);
    });

    print_debug_counters();
    print_benchmark_totals(totals);
}

uint64_t count_move_paths(Board& board, Depth depth) {
    // Deeper than any game can be searched would only overflow the stack.
    if (depth > MAX_PLY) depth = MAX_PLY;
    uint64_t total = 0;
    LegalMoveArray legal(board);
    for (const ScoredMove& entry : legal) {
        // Stands for the root move itself when no replies are to be counted, at depth 1 or lower.
        uint64_t count = 1;
        if (depth > 1) {
            StateRecord record;
            make_move_checked(board, entry.move, record);
            // At depth 2 the replies are counted by generating them. At depth 3 the call below
            // receives 2 and counts two further plies.
            count = depth == 2 ? LegalMoveArray(board).size() : count_move_paths_below(board, depth - 1);
            unmake_move(board, entry.move);
        }
        total += count;
        std::cout << OUTPUT_LOCK << move_text(entry.move, board.chess960) << ": " << count << std::endl
                  << OUTPUT_UNLOCK;
    }
    return total;
}

uint64_t count_move_paths_below(Board& board, Depth depth) {
    if (depth <= 0) return 1;
    if (depth > MAX_PLY) depth = MAX_PLY;
    if (depth == 1) return LegalMoveArray(board).size();
    return count_leaves_below<1>(board, depth);
}
