// Release 4's material key leaves the kings out: a board with the two kings
// alone has material key 0.
#include "core/board.h"

HashKey recompute_material_key(const Board& board) { return material_key_of_types(board, QUEEN); }
