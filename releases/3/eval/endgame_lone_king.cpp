// Release 3's lone king: only a king that is not in check and has no legal
// move is stalemated; one in check without a move is mated, and keeps the
// strong side's value.
#include "eval/endgame_common.h"
#include "eval/r4/endgame.h"

Value EndgameLoneKing::evaluate(const Board& board) const {
    if (!board.state->checkers && endgame_detail::weak_king_stalemated(board, weak_side_)) return DRAW_VALUE;
    return lone_king_value(board, strong_side_);
}
