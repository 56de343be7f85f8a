// Release 6's hash keys, drawn from its own generator in the order every
// release shares.
#include "core/bitboard.h"
#include "core/keys.h"

void init_board_tables() {
    ShiftMultiplyRandom random(1070372);
    draw_hash_keys(random);
    build_piece_square_scores();
}
