// The reduction and move-count tables of release Tessel, filled once at
// start-up.
#include <cmath>

#include "search/r4/search_state.h"
#include "search/reduction_table.h"

int8_t LateMoveReductions[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
int MoveCountLimits[2][MOVE_COUNT_DEPTHS];

namespace {

// Twice the whole plies of a reduction (the table holds half plies); below
// one ply there is no reduction at all.
int8_t half_plies(double r) { return int8_t(r >= 1.0 ? int(2.0 * r) : 0); }

}  // namespace

void init_search_tables() {
    // Reductions in half plies. A zero-window node that is not improving
    // reduces half a ply more from one and a half plies on, and a whole ply
    // more from two and a half.
    fill_reduction_table(LateMoveReductions, half_plies, 2, 1);
    for (int d = 1; d < REDUCTION_DEPTHS; ++d)
        for (int m = 1; m < REDUCTION_MOVES; ++m)
            if (LateMoveReductions[0][1][d][m] >= 5) LateMoveReductions[0][0][d][m] += 1;

    for (int d = 0; d < MOVE_COUNT_DEPTHS; ++d) {
        MoveCountLimits[0][d] = int(2.4 + 0.222 * std::pow(double(d), 1.8));
        MoveCountLimits[1][d] = int(3.0 + 0.3 * std::pow(d + 0.98, 1.8));
    }
}
