#include "protocol/r4/move_text.h"

#include "core/board.h"
#include "core/movegen.h"
#include "core/r4/scales.h"

Move parse_move_text(const Board& board, const std::string& text) {
    return find_move_text(LegalMoveArray(board), text, board.chess960);
}

std::string score_text(Value value, Value alpha, Value beta) {
    std::string text;
    if (value > -MATE_BOUND && value < MATE_BOUND)
        text = "cp " + std::to_string(value * 100 / PAWN_VALUE_MG);
    else
        text = "mate " + std::to_string(value > 0 ? (INFINITE_VALUE - value) / 2 : (-MATE_VALUE - value) / 2);
    // The beta test comes first: a value equal to both bounds is a lower bound.
    if (value >= beta) text += " lowerbound";
    else if (value <= alpha) text += " upperbound";
    return text;
}
