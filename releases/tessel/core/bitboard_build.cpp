// Tessel's table build: release 4's tables by release 4's steps, and the
// whole line through every two aligned squares, which the Tessel legality,
// check and evasion rules read in one lookup.
#include "core/bitboard.h"
#include "core/r4/bitboard.h"

Bitboard LineThrough[SQUARE_NB][SQUARE_NB];

namespace {

// The line of two squares aligned on an empty board is what the two
// squares' empty-board attacks of that line's kind share, and the squares
// themselves; every other pair (a square with itself too) stays empty.
void build_line_through() {
    for (int s1 = 0; s1 < SQUARE_NB; ++s1)
        for (Bitboard aligned = EmptyBoardAttacks[QUEEN][s1]; aligned;) {
            const int s2 = pop_lowest_bit(aligned);
            const PieceType kind = (EmptyBoardAttacks[BISHOP][s1] & SquareBit[s2]) ? BISHOP : ROOK;
            LineThrough[s1][s2] =
                (EmptyBoardAttacks[kind][s1] & EmptyBoardAttacks[kind][s2]) | SquareBit[s1] | SquareBit[s2];
        }
}

}  // namespace

void build_bitboard_tables() {
    build_square_tables();
    build_sparse_slider_lookups();
    build_empty_board_attacks();
    build_squares_between_by_steps();
    build_line_through();
}
