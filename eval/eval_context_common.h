// The facts one evaluation term hands to the next, alike in the releases'
// evaluations over each release's own cache entries.
#pragma once

#include "core/types.h"

template <class MaterialEntry, class PawnEntry>
struct EvalContextFields {
    MaterialEntry* material_entry;
    PawnEntry* pawn_entry;
    // [colour][0]: every square the colour attacks; [colour][pt]: by type.
    Bitboard attacked_by[COLOR_NB][8];
    // By the colour of the king; empty when the attacker is too weak.
    Bitboard king_ring[COLOR_NB];
    // By the attacking colour.
    int king_attacker_count[COLOR_NB];
    int king_attacker_weight[COLOR_NB];
    int king_adjacent_attack_count[COLOR_NB];
};
