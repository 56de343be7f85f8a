// The reduction, futility and move-count tables of release 4, filled once
// at start-up.
#include <cmath>

#include "search/r4/search_state.h"
#include "search/reduction_table.h"

int8_t ReductionTable[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
int FutilityMarginTable[FUTILITY_DEPTHS][FUTILITY_MOVES];
int MoveCountTable[2][MOVE_COUNT_DEPTHS];

namespace {

// Twice the whole plies of a reduction (the table holds half plies); below
// one ply there is no reduction at all.
int8_t half_plies(double r) { return int8_t(r >= 1.0 ? int(std::floor(2.0 * r)) : 0); }

}  // namespace

void init_search_tables() {
    // Reductions in half plies; a ply more for a node that is not improving
    // once its reduction exceeds two plies.
    fill_reduction_table(ReductionTable, half_plies, 4, 2);

    // The margin grows with the logarithm of the depth and shrinks with each
    // move already searched.
    for (int d = 1; d < FUTILITY_DEPTHS; ++d)
        for (int m = 0; m < FUTILITY_MOVES; ++m)
            FutilityMarginTable[d][m] =
                112 * int(std::log(double(d * d) * 0.5) / std::log(2.0) + 1.001) - 8 * m + 45;

    for (int d = 0; d < MOVE_COUNT_DEPTHS; ++d) {
        const int plain = int(3.001 + 0.3 * std::pow(double(d), 1.8));
        MoveCountTable[0][d] = d < 5 ? plain : plain * 3 / 4;
        MoveCountTable[1][d] = int(3.001 + 0.3 * std::pow(d + 0.98, 1.8));
    }
}
