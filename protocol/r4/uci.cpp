#include "protocol/r4/uci.h"

#include <sstream>

#include "core/bitboard.h"
#include "core/r4/board.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/weights.h"
#include "protocol/options.h"
#include "protocol/r4/benchmark.h"
#include "protocol/r4/weight_changes.h"
#include "search/r4/search_state.h"
#include "search/r4/threads.h"

SearchLimits& SearchLimits::operator=(const SearchLimits& other) {
    if (this == &other) return *this;
    copy_limit_fields(*this, other);
    return *this;
}

namespace {

// The loop's current position and the records of the moves "position"
// played on it. The holder is empty until the first "position" and is
// emptied by the "go" that hands its stack to the search.
Board LoopBoard;
SetupStackHolder LoopSetupStack;

// The command word kept from line to line: a blank line runs it again.
std::string KeptCommand;

// The search thread that owns the loop's board (the main search thread).
SearchThread* board_owner() { return ThreadPool.threads.empty() ? nullptr : main_search_thread(ThreadPool); }

// "eval" reports from the side to move's point of view: its king-danger
// weighting takes the side to move as the root colour, on this thread only.
// A running search keeps the colour it set rather than have it changed
// under it, so the report must not depend on root_color. The evaluation
// uses caches of the loop's own. A weight change waiting for the end of a
// search is built first when no search runs any more; while one still runs
// (up to the moment its main thread is idle again, just after its
// "bestmove"), the report is made with the weights that search reads, the
// ones in force.
std::string evaluation_text(const Board& board) {
    build_waiting_weights();
    if (!search_running()) root_color = board.side_to_move;
    Board evaluated;
    copy_with_loop_caches<SearchThread>(evaluated, board);
    report_root_color = board.side_to_move;
    std::string text = trace_evaluation(evaluated);
    report_root_color = COLOR_NB;
    return text;
}

}  // namespace

Board& loop_board() { return LoopBoard; }
SetupStackHolder& loop_setup_stack() { return LoopSetupStack; }

void handle_position(Board& board, std::istream& words) { set_position(board, words, LoopSetupStack, board_owner()); }

SearchLimits parse_go_limits(const Board& board, std::istream& words, std::vector<Move>& search_moves) {
    SearchLimits limits;
    read_go_words(board, words, limits, search_moves);
    return limits;
}

void handle_go(Board& board, std::istream& words) {
    std::vector<Move> search_moves;
    SearchLimits limits = parse_go_limits(board, words, search_moves);
    start_search(ThreadPool, board, limits, search_moves, LoopSetupStack);
}

bool execute_command(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    // An empty or blank line keeps the word of the line before.
    if (words >> word) KeptCommand = word;
    const std::string command = KeptCommand;
    Board& board = LoopBoard;
    std::string depth_word;

    if (run_common_command(command, board, words)) {
        // "quit", "stop", "ponderhit", "uci", "isready", "go", "position",
        // "setoption", "flip" or "bench"
    } else if (command == "perft" && words >> depth_word) {
        KeptCommand = depth_word;
        run_move_path_benchmark(board, depth_word, "perft");
    } else if (command == "key") {
        write_reply(key_reply_text(board));
    } else if (command == "eval") {
        write_reply(evaluation_text(board));
    } else if (command == "ucinewgame") {
        // Nothing: the table keeps what it holds ("Clear Hash" clears it).
    } else if (command == "d") {
        write_reply(board_diagram(board));
    } else {
        write_reply("Unknown command: " + line);
    }
    return command != "quit";
}

void run_command_loop(const std::string& command_line) {
    set_from_fen(LoopBoard, START_FEN, false, board_owner());
    // The main search thread reads as thinking until it first goes idle;
    // from the first command on, `thinking` means a search handed over.
    wait_search_finished(ThreadPool);
    run_command_passes(command_line);
    wait_search_finished(ThreadPool);
}
