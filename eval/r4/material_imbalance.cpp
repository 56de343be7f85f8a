// Release 4's imbalance: its tables, and a start below zero for a side
// with rooks, whose second rook and queens are worth less beside the first.
#include "eval/material_common.h"
#include "eval/r4/material.h"

namespace {

constexpr ImbalanceTables Imbalance = {
    // Own counts; rows and columns: bishop pair, pawn, knight, bishop,
    // rook, queen.
    {
        {7},
        {39, 2},
        {35, 271, -4},
        {7, 105, 4, 7},
        {-27, -2, 46, 100, 56},
        {58, 29, 83, 148, -3, -25},
    },
    // Enemy counts.
    {
        {41},
        {37, 41},
        {10, 62, 41},
        {57, 64, 39, 41},
        {50, 40, 23, -22, 41},
        {106, 101, 3, 151, 171, 41},
    },
    // Linear.
    {1617, -162, -1172, -190, 105, 26},
};

// Major pieces beside a first rook add less than their value.
constexpr int ROOK_REDUNDANCY = 554;
constexpr int QUEEN_REDUNDANCY = 320;

}  // namespace

int material_imbalance(const MaterialCounts& counts, Color us) {
    const int* own = counts[us];
    const int start = own[4] ? ROOK_REDUNDANCY - ROOK_REDUNDANCY * own[4] - QUEEN_REDUNDANCY * own[5] : 0;
    return imbalance_sum(Imbalance, counts, us, start);
}
