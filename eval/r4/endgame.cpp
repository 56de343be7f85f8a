// The endgame functions of release 4 that compute differently from release
// 6 and that release Tessel keeps: the sure-win score of 15000 in KPK and
// the lone king, the lone king's narrower sure-win rule, and the release's
// own draws. KBNK, KRKN, KBBKN and the generic bishop, queen and pawn
// scalings, which Tessel computes otherwise, are in
// eval/r4/endgame_variants.cpp.
#include "eval/r4/endgame.h"

#include "core/r4/scales.h"
#include "eval/endgame_common.h"

using namespace endgame_detail;

Value EndgameKpk::evaluate(const Board& board) const { return kpk_value(board, strong_side_, KNOWN_WIN_VALUE); }

Value EndgameKk::evaluate(const Board&) const { return DRAW_VALUE; }
Value EndgameKbk::evaluate(const Board&) const { return DRAW_VALUE; }
Value EndgameKnk::evaluate(const Board&) const { return DRAW_VALUE; }
Value EndgameMinorDraw::evaluate(const Board&) const { return DRAW_VALUE; }

Value lone_king_value(const Board& board, Color strong) {
    Value r = lone_king_sum(board, strong);
    // A bishop and a knight mate too, but only with a technique the search
    // does not find by itself; the KBNK function covers that ending.
    const bool winning_material =
        board.piece_count[strong][QUEEN] > 0 || board.piece_count[strong][ROOK] > 0 ||
        (board.piece_count[strong][BISHOP] >= 2 &&
         !same_colour(board.piece_list[strong][BISHOP][0], board.piece_list[strong][BISHOP][1]));
    if (winning_material) r += KNOWN_WIN_VALUE;

    return from_side_to_move(board, strong, r);
}
