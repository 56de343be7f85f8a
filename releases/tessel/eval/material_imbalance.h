// Tessel's imbalance: its tables and its sum, which starts from zero
// whatever the rooks and queens. Release 5 computes the same sum over the
// same tables with other queen rows (with_queen_rows), so this header reads
// no release's scales.
#pragma once

#include "core/types.h"
#include "eval/material_common.h"

// Rows and columns: bishop pair, pawn, knight, bishop, rook, queen.
inline constexpr ImbalanceTables TesselImbalance = {
    // Own counts.
    {
        {0},
        {39, 2},
        {35, 271, -4},
        {0, 105, 4, 0},
        {-27, -2, 46, 100, -141},
        {58, 29, 83, 148, -163, 0},
    },
    // Enemy counts.
    {
        {0},
        {37, 0},
        {10, 62, 0},
        {57, 64, 39, 0},
        {50, 40, 23, -22, 0},
        {106, 101, 3, 151, 171, 0},
    },
    // Linear.
    {1852, -162, -1122, -183, 249, -52},
};

// The tables with the queen rows and the queen's linear coefficient
// replaced.
constexpr ImbalanceTables with_queen_rows(const ImbalanceTables& base, const int (&own)[6], const int (&enemy)[6],
                                          int linear) {
    ImbalanceTables t = base;
    for (int j = 0; j < 6; ++j) {
        t.own[5][j] = own[j];
        t.enemy[5][j] = enemy[j];
    }
    t.linear[5] = linear;
    return t;
}

// The colour's imbalance sum over the given tables, from a start of 0.
inline int tessel_imbalance_sum(const ImbalanceTables& tables, const MaterialCounts& counts, Color us) {
    return imbalance_sum(tables, counts, us, 0);
}
