// Square-set literals for the bitboard and slider tests.
#pragma once

#include <initializer_list>

#include "core/types.h"

inline Bitboard square_set(std::initializer_list<Square> list) {
    Bitboard b = 0;
    for (Square s : list) b |= 1ULL << s;
    return b;
}
