// Start-up tables the endgame tests need, built once per test binary.
#pragma once

#include <string>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "eval/kpk_bitbase.h"

inline void ensure_endgame_tables() {
    static const bool built = [] {
        build_bitboard_tables();
        init_board_tables();
        build_kpk_bitbase();
        return true;
    }();
    (void)built;
}

inline Board board_from(const std::string& fen) {
    ensure_endgame_tables();
    Board board;
    set_from_fen(board, fen, false, nullptr);
    return board;
}
