// Release 6's commands and start-up tables.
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

// The first word of a line picks the handler, and the stream stays just behind it so that a
// handler reads its arguments from there. The branches below see only what run_common_command
// declines. The board comes from loop_board by reference, so it is not a copy made for this line.
bool execute_command(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    Board& board = loop_board();

    if (run_common_command(command, board, words)) {
        // "quit", "stop", "ponderhit", "uci", "isready", "go", "position",
        // "setoption", "flip" or "bench"
    } else if (command == "ucinewgame") {
        hash_clear(transposition_table);
    } else if (command == "d") {
        // The lock spans the whole diagram and endl flushes before it is released, so other output
        // under the same lock cannot split it.
        std::cout << OUTPUT_LOCK;
        board_diagram(std::cout, board) << std::endl << OUTPUT_UNLOCK;
    } else if (command == "eval") {
        write_reply(loop_evaluation_text(board));
    } else if (command != "perft") {
        write_reply("Unknown command: " + line);
    } else {
        int32_t depth = 0;
        read_number(words, depth);  // as "go" reads it: no word or no number is depth 0
        run_move_path_benchmark(board, std::to_string(depth), "perft");
    }
    return command != "quit";
}

void build_start_up_tables() {
    build_bitboard_tables();
    init_board_tables();
    build_kpk_bitbase();
    init_search_tables();
    // Release 3 computes its weights from option values here, so the options must be registered
    // first.
    init_evaluation();
    init_pawns();
}
