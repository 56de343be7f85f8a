// Release 6's draw rules: the 50-move rule and repetitions from two plies
// back.
#include "core/attacks.h"

bool is_drawn(const Board& board) { return fifty_move_draw(board) || position_repeated(board, 2); }
