#include "protocol/uci.h"

#include <iostream>
#include <sstream>

#include "core/bitboard.h"
#include "core/keys.h"
#include "eval/eval_report.h"
#include "eval/evaluate.h"
#include "eval/kpk_bitbase.h"
#include "eval/pawns.h"
#include "protocol/benchmark.h"
#include "protocol/loop_commands.h"
#include "protocol/move_text.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "search/hash_table.h"
#include "search/search_state.h"
#include "search/threads.h"

SearchLimits& SearchLimits::operator=(const SearchLimits& other) {
    if (this == &other) return *this;
    search_moves = other.search_moves;
    copy_limit_fields(*this, other);
    return *this;
}

namespace {

// The loop's current position and the records of the moves "position"
// played on it. The holder is empty until the first "position" and is
// emptied by the "go" that hands its stack to the search.
Board LoopBoard;
SetupStackHolder LoopSetupStack;

// The search thread that owns the loop's board (the main search thread).
SearchThread* board_owner() { return ThreadPool.threads.empty() ? nullptr : main_search_thread(ThreadPool); }

// The "eval" report. The evaluation reads the caches of the board's owner,
// which a running search may be using: the loop evaluates with caches of
// its own.
std::string evaluation_text(const Board& board) {
    Board evaluated;
    copy_with_loop_caches<SearchThread>(evaluated, board);
    return trace_evaluation(evaluated);
}

}  // namespace

Board& loop_board() { return LoopBoard; }
SetupStackHolder& loop_setup_stack() { return LoopSetupStack; }

void handle_position(Board& board, std::istream& words) { set_position(board, words, LoopSetupStack, board_owner()); }

SearchLimits parse_go_limits(const Board& board, std::istream& words) {
    SearchLimits limits;
    read_go_words(board, words, limits, limits.search_moves);
    return limits;
}

void handle_go(Board& board, std::istream& words) {
    SearchLimits limits = parse_go_limits(board, words);
    start_search(ThreadPool, board, limits, LoopSetupStack);
}

bool execute_command(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    Board& board = LoopBoard;

    if (run_common_command(command, board, words)) {
        // "quit", "stop", "ponderhit", "uci", "isready", "go", "position",
        // "setoption", "flip" or "bench"
    } else if (command == "ucinewgame") {
        hash_clear(transposition_table);
    } else if (command == "d") {
        std::cout << OUTPUT_LOCK;
        board_diagram(std::cout, board) << std::endl << OUTPUT_UNLOCK;
    } else if (command == "eval") {
        write_reply(evaluation_text(board));
    } else if (command != "perft") {
        write_reply("Unknown command: " + line);
    } else {
        int32_t depth = 0;
        read_number(words, depth);  // as "go" reads it: no word or no number is depth 0
        std::ostringstream bench_text;
        bench_text << option_as_int("Hash") << " " << option_as_int("Threads") << " " << depth
                   << " current perft";
        std::istringstream bench_words(bench_text.str());
        end_running_search();
        run_benchmark(board, bench_words);
    }
    return command != "quit";
}

void run_command_loop(int argc, char* argv[]) {
    set_from_fen(LoopBoard, START_FEN, false, board_owner());
    run_command_passes(join_arguments(argc, argv));
    wait_search_finished(ThreadPool);
}

void build_start_up_tables() {
    build_bitboard_tables();
    init_board_tables();
    build_kpk_bitbase();
    init_search_tables();
    init_evaluation();
    init_pawns();
}
