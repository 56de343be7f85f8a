// Filling the late-move reduction table, alike in the releases but for the
// unit a raw reduction is rounded to and for how much more a node whose
// evaluation is not improving reduces.
#pragma once

#include <cmath>
#include <cstdint>

// Late moves at deep nodes are reduced most: the reduction grows with the
// product of the logarithms of depth and move number. PV nodes are reduced
// less, and non-PV nodes that are not improving by `extra` once their
// reduction exceeds `extra_above`. Entries with depth 0 or move number 0
// stay as they are (0 in a static table).
template <int DEPTHS, int MOVES, class ToUnits>
void fill_reduction_table(int8_t (&table)[2][2][DEPTHS][MOVES], ToUnits to_units, int extra_above, int extra) {
    for (int d = 1; d < DEPTHS; ++d) {
        for (int m = 1; m < MOVES; ++m) {
            const double l = std::log(double(d)) * std::log(double(m));

            const int8_t pv = to_units(l / 3.0);
            table[1][0][d][m] = pv;
            table[1][1][d][m] = pv;

            const int8_t r = to_units(l / 2.25 + 0.33);
            table[0][1][d][m] = r;
            table[0][0][d][m] = int8_t(r > extra_above ? r + extra : r);
        }
    }
}
