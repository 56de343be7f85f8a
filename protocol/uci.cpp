#include "protocol/uci.h"

#include <iostream>
#include <sstream>

#include "core/bitboard.h"
#include "core/fen_check.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "eval/eval_report.h"
#include "eval/evaluate.h"
#include "eval/kpk_bitbase.h"
#include "eval/pawns.h"
#include "protocol/benchmark.h"
#include "protocol/move_text.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "search/hash_table.h"
#include "search/search_state.h"
#include "search/threads.h"

SearchLimits& SearchLimits::operator=(const SearchLimits& other) {
    if (this == &other) return *this;
    search_moves = other.search_moves;
    for (int c = 0; c < COLOR_NB; ++c) {
        time[c] = other.time[c];
        increment[c] = other.increment[c];
    }
    moves_to_go = other.moves_to_go;
    depth = other.depth;
    move_time = other.move_time;
    mate = other.mate;
    infinite = other.infinite;
    ponder.store(other.ponder.load(std::memory_order_relaxed), std::memory_order_relaxed);
    nodes = other.nodes;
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

std::string without_trailing_blank(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool same_option_name(const std::string& a, const std::string& b) {
    return !option_name_less(a, b) && !option_name_less(b, a);
}

// The "eval" report. The evaluation reads the caches of the board's owner,
// which a running search may be using: the loop evaluates with caches of
// its own.
std::string evaluation_text(const Board& board) {
    static std::unique_ptr<SearchThread> cache_owner;
    if (!cache_owner) cache_owner = std::make_unique<SearchThread>(0);
    Board evaluated;
    copy_board(evaluated, board);
    evaluated.owner_thread = cache_owner.get();
    return trace_evaluation(evaluated);
}

// Reads the number that follows a keyword. A word that is missing, is no
// number, or does not fit the field leaves the field at 0 and fails the
// stream, so nothing after it is read.
template <typename Number>
void read_number(std::istream& words, Number& field) {
    if (!(words >> field)) field = 0;
}

void write_reply(const std::string& text) { std::cout << OUTPUT_LOCK << text << std::endl << OUTPUT_UNLOCK; }

}  // namespace

Board& loop_board() { return LoopBoard; }
SetupStackHolder& loop_setup_stack() { return LoopSetupStack; }

void handle_position(Board& board, std::istream& words) {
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
    if (!set_from_outside_fen(board, fen, option_as_int("UCI_Chess960") != 0, board_owner())) {
        write_reply("info string Invalid FEN: " + without_trailing_blank(fen));
        return;
    }
    LoopSetupStack = std::make_unique<SetupStack>();
    while (words >> word) {
        Move move = parse_move_text(board, word);
        if (move == MOVE_NONE) break;
        make_move_checked(board, move, LoopSetupStack->push());
    }
}

SearchLimits parse_go_limits(const Board& board, std::istream& words) {
    SearchLimits limits;
    std::string word;
    while (words >> word) {
        if (word == "wtime") read_number(words, limits.time[WHITE]);
        else if (word == "btime") read_number(words, limits.time[BLACK]);
        else if (word == "winc") read_number(words, limits.increment[WHITE]);
        else if (word == "binc") read_number(words, limits.increment[BLACK]);
        else if (word == "movestogo") read_number(words, limits.moves_to_go);
        else if (word == "depth") read_number(words, limits.depth);
        else if (word == "movetime") read_number(words, limits.move_time);
        else if (word == "mate") read_number(words, limits.mate);
        else if (word == "nodes") read_number(words, limits.nodes);
        else if (word == "infinite") limits.infinite = 1;
        else if (word == "ponder") limits.ponder = 1;
        else if (word == "searchmoves")
            while (words >> word) limits.search_moves.push_back(parse_move_text(board, word));
    }
    return limits;
}

void handle_go(Board& board, std::istream& words) {
    SearchLimits limits = parse_go_limits(board, words);
    start_search(ThreadPool, board, limits, LoopSetupStack);
}

void handle_setoption(std::istream& words) {
    std::string word, name, value;
    words >> word;  // meant to be "name"
    while (words >> word && word != "value") name += (name.empty() ? "" : " ") + word;
    while (words >> word) value += (value.empty() ? "" : " ") + word;
    if (!Options.contains(name)) {
        write_reply("No such option: " + name);
        return;
    }
    // Resizing the table or the pool must not pull anything from under a
    // running search.
    static const char* const SEARCH_STATE_OPTIONS[] = {"Hash", "Threads", "Min Split Depth", "Clear Hash"};
    for (const char* guarded : SEARCH_STATE_OPTIONS)
        if (same_option_name(name, guarded)) end_running_search();
    EngineOption& option = Options[name];
    assign_option_value(option, value);
}

bool execute_command(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    Board& board = LoopBoard;

    if (command == "quit" || command == "stop") {
        halt_search();
    } else if (command == "ponderhit") {
        // Halts a search that waits for it, else lets the search go on under
        // its clock.
        ponderhit_search();
    } else if (command == "uci") {
        std::cout << OUTPUT_LOCK << "id name " << identification_line(true) << "\n";
        print_options(std::cout, Options) << "\nuciok" << std::endl << OUTPUT_UNLOCK;
    } else if (command == "isready") {
        write_reply("readyok");
    } else if (command == "ucinewgame") {
        hash_clear(transposition_table);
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
    // Every reply is flushed when written; reading needs no flush of standard
    // output, which search threads may be writing at the same moment.
    std::cin.tie(nullptr);

    std::string arguments;
    for (int i = 1; i < argc; ++i) arguments += std::string(argv[i]) + " ";
    const bool arguments_given = argc > 1;

    bool go_on = true;
    while (go_on) {
        std::string line;
        if (arguments_given) {
            line = arguments;
        } else if (!std::getline(std::cin, line)) {
            line = "quit";
        } else if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        go_on = execute_command(line) && !arguments_given;
    }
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
