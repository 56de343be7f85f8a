// Tables of attack-question cases whose answers every release shares:
// exchange values (release 4 with threshold 0), checks given, and the
// 50-move rule, with the checks that run a release's functions over them.
#pragma once

#include <gtest/gtest.h>

#include <span>

#include "core/attacks.h"
#include "core/board.h"
#include "core/types.h"
#include "tests/board_snapshot.h"

struct ExchangeCase {
    const char* fen;
    Move move;
    Value exchange;
};

inline const ExchangeCase EXCHANGE_CASES[] = {
    // Pawn takes a knight defended by a pawn.
    {"4k3/8/4p3/3n4/4P3/8/8/4K3 w - - 0 1", make_move_word(SQ_E4, SQ_D5), 817 - 198},
    // Queen takes a pawn defended by a pawn.
    {"4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1", make_move_word(SQ_D1, SQ_D5), 198 - 2521},
    // Undefended piece.
    {"4k3/8/8/3r4/8/8/8/3QK3 w - - 0 1", make_move_word(SQ_D1, SQ_D5), 1270},
    // Rook takes a defended rook with a second rook behind it (x-ray).
    {"3rk3/8/8/3r4/8/8/3R4/3RK3 w - - 0 1", make_move_word(SQ_D2, SQ_D5), 1270},
    {"3rk3/8/8/3r4/8/8/8/3RK3 w - - 0 1", make_move_word(SQ_D1, SQ_D5), 0},
    // The king takes last only when nothing defends any more.
    {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", make_move_word(SQ_E1, SQ_D2), 198},
    // The exchange values a king at 0, so a defended pawn still counts.
    {"4k3/8/8/8/8/1n6/3p4/4K3 w - - 0 1", make_move_word(SQ_E1, SQ_D2), 198},
    {"8/4k3/3p4/8/2N5/8/8/3RK3 w - - 0 1", make_move_word(SQ_C4, SQ_D6), 198},
    {"8/4k3/3p4/8/2N5/8/8/4K3 w - - 0 1", make_move_word(SQ_C4, SQ_D6), 198 - 817},
    // En passant starts from a pawn and opens the line behind.
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", make_move_word(EN_PASSANT, SQ_E5, SQ_D6), 198},
    {"3rk3/8/8/3pP3/8/8/8/3RK3 w - d6 0 1", make_move_word(EN_PASSANT, SQ_E5, SQ_D6), 198},
    // Quiet move to an attacked square.
    {"4k3/8/8/4p3/8/8/8/3QK3 w - - 0 1", make_move_word(SQ_D1, SQ_D4), -2521},
    {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", make_move_word(CASTLING, SQ_E1, SQ_H1), 0},
};

struct GivesCheckCase {
    const char* fen;
    Move move;
    bool check;
    bool chess960 = false;
};

inline const GivesCheckCase GIVES_CHECK_CASES[] = {
    {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", make_move_word(CASTLING, SQ_E1, SQ_A1), false},
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", make_move_word(CASTLING, SQ_E1, SQ_A1), true},
    {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", make_move_word(CASTLING, SQ_E1, SQ_H1), true},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, QUEEN), true},
    {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, BISHOP), false},
    {"8/1P6/3k4/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, KNIGHT), false},
    {"8/1P6/2k5/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, KNIGHT), true},
    {"8/1P1k4/8/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, KNIGHT), true},
    {"8/1P6/k7/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, KNIGHT), true},
    {"8/1P6/8/k7/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, KNIGHT), false},
    {"8/1P6/2k5/8/8/8/8/4K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, ROOK), false},
    {"8/1P6/8/8/8/8/8/1k2K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_B8, ROOK), true},
    {"n7/1P6/8/8/8/8/8/1k2K3 w - - 0 1", make_move_word(PROMOTION, SQ_B7, SQ_A8, ROOK), false},
    {"8/8/8/k1pP3R/8/8/8/4K3 w - c6 0 1", make_move_word(EN_PASSANT, SQ_D5, SQ_C6), true},
    {"8/8/8/k2pP2R/8/8/8/4K3 w - d6 0 1", make_move_word(EN_PASSANT, SQ_E5, SQ_D6), true},
    {"8/8/8/3pP3/8/1k6/8/4K1B1 w - d6 0 1", make_move_word(EN_PASSANT, SQ_E5, SQ_D6), false},
    {"4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", make_move_word(SQ_E4, SQ_F6), true},
    {"4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", make_move_word(SQ_E4, SQ_C5), true},
    {"4k3/8/8/8/4R3/8/8/4RK2 w - - 0 1", make_move_word(SQ_E4, SQ_E6), true},
    {"4k3/8/8/8/4R3/8/8/4RK2 w - - 0 1", make_move_word(SQ_E4, SQ_D4), true},
    {"4k3/4p3/8/8/4Q3/8/8/5K2 w - - 0 1", make_move_word(SQ_E4, SQ_A4), true},
    {"4k3/4p3/8/8/4Q3/8/8/5K2 w - - 0 1", make_move_word(SQ_E4, SQ_B1), false},
};

struct FiftyMoveCase {
    const char* fen;
    bool drawn;
};

inline const FiftyMoveCase FIFTY_MOVE_CASES[] = {
    {"4k3/8/8/8/8/8/8/4K2R w - - 100 80", true},
    {"4k3/8/8/8/8/8/8/4K2R w - - 99 80", false},
    {"7k/8/8/8/8/8/8/K6R b - - 100 80", true},            // in check, can move
    {"7k/6Q1/6K1/8/8/8/8/8 b - - 100 80", false},         // mated
    {"7k/6Q1/6K1/8/8/8/8/8 b - - 99 80", false},
    {"7k/8/6QK/8/8/8/8/8 b - - 100 80", true},            // stalemate is not a mate
};

// move_gives_check with the check data of the side to move, case by case.
inline void check_gives_check_cases(std::span<const GivesCheckCase> cases) {
    for (const GivesCheckCase& c : cases) {
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        CheckData ci;
        init_check_data(ci, board);
        EXPECT_EQ(move_gives_check(board, c.move, ci), c.check) << c.fen << " " << move_name(c.move);
    }
}

inline void check_fifty_move_cases() {
    for (const FiftyMoveCase& c : FIFTY_MOVE_CASES) {
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(is_drawn(board), c.drawn) << c.fen;
    }
}
