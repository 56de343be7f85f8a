// Release 6's material key counts every piece type, kings included.
#include "core/board.h"

HashKey recompute_material_key(const Board& board) { return material_key_of_types(board, KING); }
