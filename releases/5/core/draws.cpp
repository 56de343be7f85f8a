// Release 5's draw rules: release 4's bare material (at most one minor
// piece and no pawn) beside release 6's 50-move rule and repetitions from
// two plies back.
#include "core/attacks.h"

bool is_drawn(const Board& board) {
    return bare_material_draw(board) || fifty_move_draw(board) || position_repeated(board, 2);
}
