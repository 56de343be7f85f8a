// Release 4's table build: the shared square tables, both slider lookups
// with multipliers from SmallFastRandom, and the squares between aligned
// squares found by stepping from one to the other. There is no LineThrough
// table in this release.
#include "core/r4/bitboard.h"

void build_bitboard_tables() {
    build_square_tables();
    build_sparse_slider_lookups();
    build_empty_board_attacks();
    build_squares_between_by_steps();
}
