// The pieces of the command loop that every release runs alike: the pass
// over the command lines, the commands every release answers the same way,
// replies under the output lock, reading numbers, "position", "setoption",
// and the words of "go" (read into each release's own limits record).
#pragma once

#include <atomic>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/types.h"
#include "protocol/coordinate_text.h"
#include "protocol/setup_stack.h"

// Each release defines these (its uci.cpp, benchmark.cpp and threads.cpp);
// the shared pieces below reach them through the link.

// The command loop's own state.
Board& loop_board();
SetupStackHolder& loop_setup_stack();
// Executes one command line against the loop's board. Returns false when
// the loop must end ("quit").
bool execute_command(const std::string& line);
void handle_position(Board& board, std::istream& words);
void handle_go(Board& board, std::istream& words);
void run_benchmark(Board& board, std::istream& words);
// "stop" and "quit", "ponderhit", whether a search runs, and the end of a
// running search, whatever its limits, before a command that must not run
// beside it (the release's search hand-over).
void halt_search();
void ponderhit_search();
bool search_running();
void end_running_search();
// After a command-line pass, the end of a search that only "stop" could end.
void halt_search_awaiting_stop();

// One pass over the command-line text when it is not empty, else the lines
// of standard input until "quit" or the end of input (read as "quit"),
// each given to execute_command. After the one pass an infinite or
// pondering search is halted: nothing could stop it any more.
void run_command_passes(const std::string& command_line);

// The commands every release answers alike: "quit", "stop", "ponderhit",
// "uci", "isready", "go", "position", "setoption", "flip" and "bench".
// Returns false, having done nothing, for any other command word.
bool run_common_command(const std::string& command, Board& board, std::istream& words);

// The command-line arguments after the program name, each followed by one
// blank ("bench 16 1 " for the three words bench, 16 and 1): the text of
// the loop's one pass.
std::string join_arguments(int argc, char* argv[]);

// One reply line, written whole under the output lock.
void write_reply(const std::string& text);

// Reads one line of standard input without its line end (a carriage return
// before the line feed is dropped too). False at the end of input or on a
// stream error, which the loop reads as "quit".
bool read_command_line(std::string& line);

// "uci": the identification in its protocol form, the option listing and
// "uciok", under one hold of the output lock.
void write_uci_reply();

// "perft" (and "divide" of release 5): the benchmark over the board's own
// position with the table size and thread count in force, its words
// "<Hash> <Threads> <depth> current <kind>", once a running search has
// ended.
void run_move_path_benchmark(Board& board, const std::string& depth, const std::string& kind);

// "key" of the earlier releases: "position key: ", "\nmaterial key: " and
// "\npawn key:     " with the keys of the board's current record, each in
// 16 upper-case hexadecimal digits.
std::string key_reply_text(const Board& board);

// "position" on the loop's board: "startpos" (the next word is dropped) or
// "fen" and its words up to "moves", then the moves, each played into a
// record of a new setup stack in `holder`. Any other first word changes
// nothing; FEN text that the validating set-up refuses is answered with
// "info string Invalid FEN: " and changes nothing either. A word that is no
// legal move ends the move list.
void set_position(Board& board, std::istream& words, SetupStackHolder& holder, SearchThread* owner);

// "setoption name <words> [value <words>]": names and values are joined by
// single blanks; an unknown name is answered with "No such option: ".
void handle_setoption(std::istream& words);

// Reads the number that follows a keyword. A word that is missing, is no
// number, or does not fit the field leaves the field at 0 and fails the
// stream, so nothing after it is read.
template <typename Number>
void read_number(std::istream& words, Number& field) {
    if (!(words >> field)) field = 0;
}

// The words of "go" into a limits record (the fields every release names
// alike) and the moves after "searchmoves", each parsed against the board
// (MOVE_NONE for a word that is no legal move; later keywords count as
// moves too). Words that are no keyword are skipped.
template <typename Limits>
void read_go_words(const Board& board, std::istream& words, Limits& limits, std::vector<Move>& search_moves) {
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
            while (words >> word) search_moves.push_back(parse_move_text(board, word));
    }
}

// Copies the limit fields every release's limits record names alike; the
// atomic `ponder` by its value.
template <typename Limits>
void copy_limit_fields(Limits& to, const Limits& from) {
    for (int c = 0; c < COLOR_NB; ++c) {
        to.time[c] = from.time[c];
        to.increment[c] = from.increment[c];
    }
    to.moves_to_go = from.moves_to_go;
    to.depth = from.depth;
    to.nodes = from.nodes;
    to.move_time = from.move_time;
    to.mate = from.mate;
    to.infinite = from.infinite;
    to.ponder.store(from.ponder.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// A copy of the board whose evaluation caches belong to the command loop:
// the board's owner may be searching with its own caches right now, and
// each cache has one user. CacheOwner is the release's search thread type.
template <typename CacheOwner>
void copy_with_loop_caches(Board& copy, const Board& board) {
    static std::unique_ptr<CacheOwner> cache_owner;
    if (!cache_owner) cache_owner = std::make_unique<CacheOwner>(0);
    copy_board(copy, board);
    copy.owner_thread = cache_owner.get();
}
