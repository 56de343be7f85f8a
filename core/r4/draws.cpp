// Release 4's draw rules: bare material (at most one minor piece and no
// pawn), the 50-move rule, and repetitions from four plies back; the
// position two plies back is never compared.
#include "core/r4/attacks.h"

bool is_drawn(const Board& board) {
    return bare_material_draw(board) || fifty_move_draw(board) || position_repeated(board, 4);
}
