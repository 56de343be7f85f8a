// Start-up and the command loop of release 4: the limits a search is
// started with, and the handlers of "position", "go" and "setoption".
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

// What one "go" asked for; every field zero at its start. The moves after
// "searchmoves" travel beside the limits, not in them. `ponder` is cleared
// by "ponderhit" while the search threads read it, so it is atomic; copying
// the record copies its value.
struct SearchLimits {
    int32_t time[COLOR_NB] = {0, 0};
    int32_t increment[COLOR_NB] = {0, 0};
    int32_t moves_to_go = 0;
    int32_t depth = 0;
    int32_t nodes = 0;
    int32_t move_time = 0;
    int32_t mate = 0;
    int32_t infinite = 0;
    std::atomic<int32_t> ponder{0};

    SearchLimits() = default;
    SearchLimits(const SearchLimits& other) { *this = other; }
    SearchLimits& operator=(const SearchLimits& other);

    // The clock fields govern the search only when no other limit is set.
    bool uses_time_management() const {
        return mate == 0 && move_time == 0 && depth == 0 && nodes == 0 && infinite == 0;
    }
};

// Runs one pass over the command-line text when it is not empty, else
// reads standard input until "quit" or its end. Returns once the main
// search thread has finished.
void run_command_loop(const std::string& command_line);

// Builds the tables every later step reads, in their start-up order: square
// sets and slider lookups, keys and piece-square scores, the KPK bitbase,
// the search tables, the evaluation weights. Runs once, before any thread.
void build_start_up_tables();

// The "go" words read into limits; the moves after "searchmoves" (parsed
// against the board, MOVE_NONE for a word that is no legal move) go into
// `search_moves`. handle_go starts the search with both.
SearchLimits parse_go_limits(const Board& board, std::istream& words, std::vector<Move>& search_moves);
