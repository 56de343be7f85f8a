// The endgame functions of release 6 that other releases compute
// differently: KPK, KBNK and the lone king with this release's sure-win
// score. KRKN, the KRPKB rule and the generic bishop, queen and pawn
// scalings hold no value of the scale and are in eval/endgame_rules.cpp.
#include "eval/endgame.h"

#include "core/scales.h"
#include "eval/endgame_common.h"

using namespace endgame_detail;

// ---------------------------------------------------------------------------
// Value functions
// ---------------------------------------------------------------------------

Value EndgameKpk::evaluate(const Board& board) const { return kpk_value(board, strong_side_, KNOWN_WIN_VALUE); }

Value EndgameKbnk::evaluate(const Board& board) const {
    return kbnk_value(board, strong_side_, KNOWN_WIN_VALUE, 56);
}

Value EndgameLoneKing::evaluate(const Board& board) const {
    const Color strong = strong_side_;
    if (weak_king_stalemated(board, weak_side_)) return DRAW_VALUE;

    Value r = lone_king_sum(board, strong);
    const int bishops = board.piece_count[strong][BISHOP];
    const bool winning_material =
        board.piece_count[strong][QUEEN] > 0 || board.piece_count[strong][ROOK] > 0 ||
        (bishops >= 1 && board.piece_count[strong][KNIGHT] >= 1) ||
        (bishops >= 2 && !same_colour(board.piece_list[strong][BISHOP][0], board.piece_list[strong][BISHOP][1]));
    if (winning_material) r += KNOWN_WIN_VALUE;

    return from_side_to_move(board, strong, r);
}
