// Start-up and the command loop: the records a search is started with and
// the handlers of "position", "go" and "setoption".
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/types.h"
#include "protocol/loop_commands.h"
#include "protocol/setup_stack.h"

// What one "go" asked for; every field zero at its start. `ponder` is
// cleared by "ponderhit" while the search threads read it, so it is atomic;
// copying the record copies its value.
struct SearchLimits {
    std::vector<Move> search_moves;
    int32_t time[COLOR_NB] = {0, 0};
    int32_t increment[COLOR_NB] = {0, 0};
    int32_t moves_to_go = 0;
    int32_t depth = 0;
    int32_t move_time = 0;
    int32_t mate = 0;
    int32_t infinite = 0;
    std::atomic<int32_t> ponder{0};
    int64_t nodes = 0;

    SearchLimits() = default;
    SearchLimits(const SearchLimits& other) { *this = other; }
    SearchLimits& operator=(const SearchLimits& other);

    // The clock fields govern the search only when no other limit is set.
    bool uses_time_management() const {
        return move_time == 0 && mate == 0 && depth == 0 && nodes == 0 && infinite == 0;
    }
};

inline SearchLimits& SearchLimits::operator=(const SearchLimits& other) {
    if (this == &other) return *this;
    search_moves = other.search_moves;
    copy_limit_fields(*this, other);
    return *this;
}

// Runs until "quit", the end of input, or after one pass over the
// command-line arguments (argc > 1).
void run_command_loop(int argc, char* argv[]);

// The "eval" report of a board, evaluated with caches of the loop's own.
std::string loop_evaluation_text(const Board& board);

// Builds the tables every later step reads, in their start-up order: square
// sets and slider lookups, keys and piece-square scores, the KPK bitbase,
// the search tables, the evaluation tables. Runs once, before any thread.
void build_start_up_tables();

// The "go" words read into limits (moves after "searchmoves" are parsed
// against the board); handle_go starts the search with the result.
SearchLimits parse_go_limits(const Board& board, std::istream& words);
