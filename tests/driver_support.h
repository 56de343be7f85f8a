// Pieces the search-driver tests of every release share: the program's own
// option table for a suite, a line of moves read off a board, and the
// elapsed-time fields of an "info" text read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "protocol/coordinate_text.h"
#include "protocol/options.h"
#include "tests/output_capture.h"

// The driver reads its options by name: a suite installs the release's
// real table and puts the process table back afterwards.
class RegisteredOptions {
public:
    static void install() {
        saved_ = new OptionTable(Options);
        Options = OptionTable();
        register_options(Options);
    }
    static void restore() {
        Options = *saved_;
        delete saved_;
        saved_ = nullptr;
    }
    static void reset(const char* name, const char* value) { assign_option_value(Options[name], value); }

private:
    static inline OptionTable* saved_ = nullptr;
};

// The moves of a line played from the board's position, each parsed in the
// position it is played from; the board is left as it was.
inline std::vector<Move> moves_of_line(const Board& board, const std::string& text) {
    Board scratch;
    copy_board(scratch, board);
    std::deque<StateRecord> states;
    std::vector<Move> line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const Move m = parse_move_text(scratch, word);
        EXPECT_NE(m, MOVE_NONE) << "not legal: " << word;
        if (m == MOVE_NONE) break;
        line.push_back(m);
        states.emplace_back();
        make_move_checked(scratch, m, states.back());
    }
    return line;
}

// `expected` with {T} standing for the elapsed milliseconds the text shows
// and {NPS} for nodes * 1000 / {T}; `text` must show at least
// `at_least_ms` and, when given, less than `below_ms`.
inline void expect_info_text(const std::string& text, const std::string& expected, uint64_t nodes,
                             int64_t at_least_ms, int64_t below_ms = INT64_MAX) {
    const std::size_t at = text.find(" time ");
    ASSERT_NE(at, std::string::npos) << text;
    const int64_t elapsed = std::stoll(text.substr(at + 6));
    EXPECT_GE(elapsed, at_least_ms);
    EXPECT_LT(elapsed, below_ms);
    std::string filled = replaced(expected, "{T}", std::to_string(elapsed));
    filled = replaced(filled, "{NPS}", std::to_string(nodes * 1000 / uint64_t(elapsed)));
    EXPECT_EQ(text, filled);
}
