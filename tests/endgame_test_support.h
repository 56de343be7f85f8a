// Start-up tables the endgame tests need, built once per test binary.
#pragma once

#include <string>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "eval/kpk_bitbase.h"
#include "tests/engine_tables.h"

inline void ensure_endgame_tables() { ensure_engine_tables(); }

inline Board board_from(const std::string& fen) {
    ensure_endgame_tables();
    Board board;
    set_from_fen(board, fen, false, nullptr);
    return board;
}
