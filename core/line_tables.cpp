// The lines through and between aligned squares read off the finished
// slider lookups, as the table builds of releases 6 and 5 fill them.
#include "core/bitboard.h"
#include "core/slider_lookup.h"

Bitboard LineThrough[SQUARE_NB][SQUARE_NB];

void build_lines_from_lookups() {
    for (int s1 = 0; s1 < SQUARE_NB; ++s1) {
        const Square a = Square(s1);
        for (int s2 = 0; s2 < SQUARE_NB; ++s2) {
            const Square b = Square(s2);
            PieceType slider;
            if (EmptyBoardAttacks[BISHOP][a] & SquareBit[b]) slider = BISHOP;
            else if (EmptyBoardAttacks[ROOK][a] & SquareBit[b]) slider = ROOK;
            else continue;
            LineThrough[a][b] = (slider_attacks(slider, a, 0) & slider_attacks(slider, b, 0)) | SquareBit[a] | SquareBit[b];
            SquaresBetween[a][b] = slider_attacks(slider, a, SquareBit[b]) & slider_attacks(slider, b, SquareBit[a]);
        }
    }
}
