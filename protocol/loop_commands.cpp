/*
 * Takes command text from the arguments or standard input and turns it into calls on the engine.
 * run_command_passes feeds whole lines to execute_command, while run_common_command acts on a
 * command word already split off and passes the stream on, so a handler reads from the word after
 * it. "go" and "bench" end a running search before they start their own work. Replies are written
 * under the output lock, which keeps them apart from lines printed by search threads.
 */
#include "protocol/loop_commands.h"

#include <iomanip>
#include <iostream>
#include <sstream>

#include "core/fen_check.h"
#include "core/make_move.h"
#include "protocol/options.h"
#include "protocol/output.h"

std::string join_arguments(int argc, char* argv[]) {
    std::string text;
    for (int i = 1; i < argc; ++i) text += std::string(argv[i]) + " ";
    return text;
}

void run_command_passes(const std::string& command_line) {
    // Every reply is flushed when written; reading needs no flush of standard
    // output, which search threads may be writing at the same moment.
    std::cin.tie(nullptr);
    // Text from the command line runs once, whatever execute_command returns; without it the loop
    // goes on until a false return.
    const bool one_pass = !command_line.empty();
    bool go_on = true;
    while (go_on) {
        std::string line = command_line;
        if (!one_pass && !read_command_line(line)) line = "quit";
        go_on = execute_command(line) && !one_pass;
    }
    if (one_pass) halt_search_awaiting_stop();
}

bool run_common_command(const std::string& command, Board& board, std::istream& words) {
    if (command == "quit" || command == "stop") {
        halt_search();
    } else if (command == "ponderhit") {
        // Halts a search that waits for it, else lets the search go on under
        // its clock.
        ponderhit_search();
    } else if (command == "uci") {
        write_uci_reply();
    } else if (command == "isready") {
        write_reply("readyok");
    } else if (command == "go") {
        end_running_search();
        handle_go(board, words);
    } else if (command == "position") {
        handle_position(board, words);
    } else if (command == "setoption") {
        handle_setoption(words);
    } else if (command == "flip") {
        flip_board(board);
    } else if (command == "bench") {
        end_running_search();
        run_benchmark(board, words);
    } else {
        return false;
    }
    return true;
}

// std::endl flushes while the lock is still held; with std::cin untied, the next read would not
// push the reply out.
void write_reply(const std::string& text) { std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK; }

bool read_command_line(std::string& line) {
    if (!std::getline(std::cin, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void write_uci_reply() {
    std::cout << OUTPUT_LOCK << "id name " << identification_line(true) << "\n";
    // Each option brings its own leading line break and the listing ends without one, so "uciok"
    // needs a break in front.
    print_options(std::cout, Options) << "\nuciok" << std::endl << OUTPUT_UNLOCK;
}

namespace {

std::string key_text(HashKey key) {
    std::ostringstream text;
    // std::setw holds for the next output only, so it stands directly before the key. A key of
    // 0x1F prints as fourteen zeros and 1F.
    text << std::uppercase << std::hex << std::setfill('0') << std::setw(16) << key;
    return text.str();
}

}  // namespace

void run_move_path_benchmark(Board& board, const std::string& depth, const std::string& kind) {
    // With Hash 16, Threads 1, depth 5 and kind perft the stream reads "16 1 5 current perft".
    std::istringstream bench_words(std::to_string(option_as_int("Hash")) + " " +
                                   std::to_string(option_as_int("Threads")) + " " + depth + " current " + kind);
    end_running_search();
    run_benchmark(board, bench_words);
}

std::string key_reply_text(const Board& board) {
    return "position key: " + key_text(board.state->position_key) +
           "\nmaterial key: " + key_text(board.state->material_key) +
           "\npawn key:     " + key_text(board.state->pawn_key);
}

namespace {

// The loop that collects the FEN in set_position leaves a blank after each word; the error reply
// should not show it.
std::string without_trailing_blank(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

void set_position(Board& board, std::istream& words, SetupStackHolder& holder, SearchThread* owner) {
    std::string word, fen;
    if (!(words >> word)) return;
    if (word == "startpos") {
        fen = START_FEN;
        words >> word;  // meant to be "moves"; whatever it is, it is dropped
    } else if (word == "fen") {
        while (words >> word && word != "moves") fen += word + " ";
    } else {
        return;
    }
    if (!set_from_outside_fen(board, fen, option_as_int("UCI_Chess960") != 0, owner)) {
        write_reply("info string Invalid FEN: " + without_trailing_blank(fen));
        return;
    }
    // Assigning the holder lets go of the stack of the previous "position", so it waits until the
    // board has been set up anew. On a refused FEN the early return keeps the old stack together
    // with the old position.
    holder = std::make_unique<SetupStack>();
    while (words >> word) {
        // Each word is matched against the legal moves of the position reached so far, so parsing
        // and playing must alternate. Of "e2e4 e9e5 g1f3" only e2e4 is played.
        Move move = parse_move_text(board, word);
        if (move == MOVE_NONE) break;
        make_move_checked(board, move, holder->push());
    }
}

void handle_setoption(std::istream& words) {
    std::string word, name, value;
    words >> word;  // meant to be "name"
    while (words >> word && word != "value") name += (name.empty() ? "" : " ") + word;
    while (words >> word) value += (value.empty() ? "" : " ") + word;
    // Looking a name up with operator[] adds a button entry when it is absent, so this test must
    // come first to keep a mistyped name out of the table.
    if (!Options.contains(name)) {
        write_reply("No such option: " + name);
        return;
    }
    // The change actions that resize the table or the pool end a running
    // search themselves, and only for an accepted value.
    assign_option_value(Options[name], value);
}
