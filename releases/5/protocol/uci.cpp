// Release 5's commands and start-up tables: release 4's commands (the
// command word kept from line to line, "key", the diagram as text) with
// "divide" beside "perft", over release 6's loop (protocol/loop_state.cpp).
#include "protocol/uci.h"

#include <cstdint>
#include <sstream>
#include <string>

#include "core/bitboard.h"
#include "core/keys.h"
#include "core/release5_board.h"
#include "eval/evaluate.h"
#include "eval/kpk_bitbase.h"
#include "eval/pawns.h"
#include "protocol/loop_commands.h"
#include "protocol/r4/weight_changes.h"
#include "search/search_state.h"

namespace {

// The command word kept from line to line: a line without any word runs it
// again, with no further words.
std::string KeptCommand;

}  // namespace

bool execute_command(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    if (words >> word) KeptCommand = word;
    const std::string command = KeptCommand;
    Board& board = loop_board();
    int32_t depth = 0;

    if (run_common_command(command, board, words)) {
        // "quit", "stop", "ponderhit", "uci", "isready", "go", "position",
        // "setoption", "flip" or "bench"
    } else if ((command == "perft" || command == "divide") && words >> depth) {
        run_move_path_benchmark(board, std::to_string(depth), command);
    } else if (command == "key") {
        write_reply(key_reply_text(board));
    } else if (command == "eval") {
        // A weight change waiting for the end of a search is built first
        // when no search runs any more; while one still runs, the report is
        // made with the weights that search reads, the ones in force.
        build_waiting_weights();
        write_reply(loop_evaluation_text(board));
    } else if (command == "ucinewgame") {
        // Nothing: the table keeps what it holds ("Clear Hash" clears it).
    } else if (command == "d") {
        write_reply(board_diagram(board, MOVE_NONE));
    } else {
        // Also "perft" and "divide" without a decimal depth.
        write_reply("Unknown command: " + line);
    }
    return command != "quit";
}

void build_start_up_tables() {
    build_bitboard_tables();
    init_board_tables();
    build_kpk_bitbase();
    init_search_tables();
    // The pawn tables come before the evaluation tables in this release.
    init_pawns();
    init_evaluation();
}
