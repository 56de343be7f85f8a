// Case tables for the endgame value and scaling functions of every
// release: each case is checked on its board and on the colour-flipped
// board with the object of the other strong side, where the value (from
// the side to move) and the factor must not change.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/board.h"
#include "core/fen_check.h"
#include "eval/endgame.h"

using ValueMaker = std::unique_ptr<EndgameFunction> (*)(Color);
using ScalingMaker = std::unique_ptr<ScalingFunction> (*)(Color);

template <class T>
std::unique_ptr<EndgameFunction> value_object(Color strong) {
    return std::make_unique<T>(strong);
}
template <class T>
std::unique_ptr<ScalingFunction> scaling_object(Color strong) {
    return std::make_unique<T>(strong);
}

struct ValueCase {
    const char* what;
    const char* fen;
    ValueMaker make;
    Color strong;
    Value expected;
};

struct ScalingCase {
    const char* what;
    const char* fen;
    ScalingMaker make;
    Color strong;
    int expected;
};

// board_from(fen) sets up a board with the release's tables.
template <std::size_t N, class BoardFrom>
void check_value_cases(const ValueCase (&cases)[N], BoardFrom board_from) {
    for (const ValueCase& c : cases) {
        if (!fen_is_valid(c.fen)) {
            ADD_FAILURE() << c.what << ": not a valid position";
            continue;
        }
        Board board = board_from(c.fen);
        EXPECT_EQ(c.make(c.strong)->evaluate(board), c.expected) << c.what;
        flip_board(board);
        EXPECT_EQ(c.make(~c.strong)->evaluate(board), c.expected) << c.what << " (flipped)";
    }
}

template <std::size_t N, class BoardFrom>
void check_scaling_cases(const ScalingCase (&cases)[N], BoardFrom board_from) {
    for (const ScalingCase& c : cases) {
        if (!fen_is_valid(c.fen)) {
            ADD_FAILURE() << c.what << ": not a valid position";
            continue;
        }
        Board board = board_from(c.fen);
        EXPECT_EQ(int(c.make(c.strong)->scale(board)), c.expected) << c.what;
        flip_board(board);
        EXPECT_EQ(int(c.make(~c.strong)->scale(board)), c.expected) << c.what << " (flipped)";
    }
}
