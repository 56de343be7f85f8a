/*
 * Reads a move by matching its text against the board's legal moves, and writes scores as
 * centipawns or as moves to mate.
 */
#include "protocol/move_text.h"

#include "core/board.h"
#include "core/movegen.h"
#include "core/scales.h"

Move parse_move_text(const Board& board, const std::string& text) {
    return find_move_text(LegalMoveArray(board), text, board.chess960);
}

std::string score_text(Value value) {
    if (value > -MATE_BOUND && value < MATE_BOUND) return "cp " + std::to_string(value * 100 / PAWN_VALUE_EG);
    // The sign tells who mates: a value of -MATE_VALUE + 4 gives -4 / 2, "mate -2".
    int moves = value > 0 ? (INFINITE_VALUE - value) / 2 : (-MATE_VALUE - value) / 2;
    return "mate " + std::to_string(moves);
}
