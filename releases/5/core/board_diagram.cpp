// Release 5's "d" diagram: release 4's text around release 6's grid.
#include <string>

#include "core/board.h"
#include "core/release5_board.h"
#include "protocol/san_text.h"

std::string board_diagram(const Board& board, Move move) {
    std::string text;
    if (move != MOVE_NONE) {
        // The notation makes and takes back the move to find a check.
        Board scratch;
        copy_board(scratch, board);
        text = "\nMove: ";
        if (board.side_to_move == BLACK) text += "..";
        text += san_text(scratch, move);
    }
    return text + diagram_grid(board) + diagram_state_lines(board) + legal_moves_line(board);
}
