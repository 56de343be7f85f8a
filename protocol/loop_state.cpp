// The command loop over release 6's limits record, as releases 6 and 5
// run it: its board and setup stack, "position", "go", the "eval" report,
// and the loop itself. Each release's uci.cpp has the commands.
#include "protocol/uci.h"

#include "eval/eval_report.h"
#include "protocol/loop_commands.h"
#include "search/threads.h"

namespace {

// The loop's current position and the records of the moves "position"
// played on it. The holder is empty until the first "position" and is
// emptied by the "go" that hands its stack to the search.
Board LoopBoard;
SetupStackHolder LoopSetupStack;

// The search thread that owns the loop's board (the main search thread).
SearchThread* board_owner() { return ThreadPool.threads.empty() ? nullptr : main_search_thread(ThreadPool); }

}  // namespace

// The evaluation reads the caches of the board's owner, which a running
// search may be using: the loop evaluates with caches of its own.
std::string loop_evaluation_text(const Board& board) {
    Board evaluated;
    copy_with_loop_caches<SearchThread>(evaluated, board);
    return trace_evaluation(evaluated);
}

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

void run_command_loop(int argc, char* argv[]) {
    set_from_fen(LoopBoard, START_FEN, false, board_owner());
    // The main search thread reads as thinking until it first goes idle;
    // from the first command on, `thinking` means a search handed over.
    wait_search_finished(ThreadPool);
    run_command_passes(join_arguments(argc, argv));
    wait_search_finished(ThreadPool);
}
