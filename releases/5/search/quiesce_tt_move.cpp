// The TT move of a captures-only quiescence node: only a move that takes
// something or promotes (a promotion, en passant, or a normal move onto a
// piece); a quiet stored move belongs to stages this node does not run.
#include "search/move_orderer.h"
#include "search/move_terms.h"

Move MoveOrderer::quiesce_tt_move(const Board& board, Move tt_move) {
    return tt_move != MOVE_NONE && is_capture_or_promotion(board, tt_move) ? tt_move : MOVE_NONE;
}
