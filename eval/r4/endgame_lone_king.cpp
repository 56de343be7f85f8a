// Release 4's lone king: a weak side to move without a legal move is
// stalemated, whether it is in check or not.
#include "eval/endgame_common.h"
#include "eval/r4/endgame.h"

Value EndgameLoneKing::evaluate(const Board& board) const {
    if (endgame_detail::weak_king_stalemated(board, weak_side_)) return DRAW_VALUE;
    return lone_king_value(board, strong_side_);
}
