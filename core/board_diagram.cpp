// Release 6's "d" diagram: the board as a grid of cells, then the FEN,
// key and checker lines.
#include <ostream>

#include "core/board.h"

std::ostream& board_diagram(std::ostream& out, const Board& board) {
    return out << diagram_grid(board) << diagram_state_lines(board);
}
