// Checks of a release's KPK bitbase and KPK value function against the
// independent solver of tests/kpk_solver.h, for the test binaries of every
// release that builds the bitbase by the shared rules.
#pragma once

#include <gtest/gtest.h>

#include "core/board.h"
#include "eval/endgame.h"
#include "eval/kpk_bitbase.h"
#include "tests/kpk_solver.h"

namespace kpk_solver {

// Every entry of the built bitbase: set exactly where the solver finds a
// legal position won. Reports the first ten differences.
inline int count_bitbase_mismatches() {
    const Solver& truth = solver();
    int mismatches = 0;
    for_each_kpk_position([&](int stm, int wk, int bk, int p) {
        const int i = Solver::index(stm, wk, bk, p);
        const bool expected = truth.legal[i] && truth.won[i];
        if (kpk_lookup(Square(wk), Square(p), Square(bk), stm) != expected && ++mismatches <= 10)
            ADD_FAILURE() << "stm " << stm << " wk " << wk << " bk " << bk << " p " << p;
    });
    return mismatches;
}

// The KPK value of functions[strong] (one object per strong colour) in all
// four orientations of every legal solver position (white or black pawn
// side, pawn on files a-d or e-h): known_win + 258 + the normalised pawn
// rank when won, signed by the side to move, else 0. board is a scratch
// board of the release, cleared before each position.
inline int count_kpk_value_mismatches(const EndgameFunction* const (&functions)[COLOR_NB], Board& board,
                                      Value known_win) {
    const Solver& truth = solver();
    int mismatches = 0;
    for_each_kpk_position([&](int stm, int wk, int bk, int p) {
        const int i = Solver::index(stm, wk, bk, p);
        if (!truth.legal[i]) return;
        const Value won = known_win + 258 + rk(p);
        for (int mask : {0, 7, 56, 63}) {
            const Color strong = mask & 56 ? BLACK : WHITE;
            clear_board(board);
            put_piece(board, strong, KING, Square(wk ^ mask));
            put_piece(board, strong, PAWN, Square(p ^ mask));
            put_piece(board, ~strong, KING, Square(bk ^ mask));
            board.side_to_move = stm == 0 ? strong : ~strong;
            const Value expected = truth.won[i] ? (stm == 0 ? won : -won) : 0;
            const Value actual = functions[strong]->evaluate(board);
            if (actual != expected && ++mismatches <= 10)
                ADD_FAILURE() << "mask " << mask << " stm " << stm << " wk " << wk << " bk " << bk << " p " << p
                              << ": " << actual << " instead of " << expected;
        }
    });
    return mismatches;
}

}  // namespace kpk_solver
