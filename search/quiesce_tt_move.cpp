// The TT move of a captures-only quiescence node: this release tries any
// stored move there, quiet or not, once it is pseudo-legal.
#include "search/move_orderer.h"

Move MoveOrderer::quiesce_tt_move(const Board&, Move tt_move) { return tt_move; }
