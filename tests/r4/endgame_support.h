// Boards and endgame objects for the release-4 endgame, material and pawn
// tests.
#pragma once

#include <string>

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/endgame.h"
#include "tests/r4/engine_tables.h"
#include "tests/score_print.h"

inline Board r4_board(const std::string& fen) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, fen, false, nullptr);
    return board;
}

// An empty board for placing pieces by hand (no state beyond the start
// record): enough for the endgame functions, which read pieces and the side
// to move only.
inline Board empty_r4_board() {
    ensure_engine_tables();
    Board board;
    clear_board(board);
    return board;
}
