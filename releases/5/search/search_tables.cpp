// The reduction and move-count tables of release 5, filled once at
// start-up and read-only afterwards.
#include "search/search_state.h"

#include <cmath>

#include "search/reduction_table.h"

int8_t LateMoveReductions[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
int MoveCountLimits[2][MOVE_COUNT_DEPTHS];

void init_search_tables() {
    // Reductions in half plies (twice the whole plies, truncated); below one
    // ply there is no reduction at all. A zero-window node that is not
    // improving reduces a ply more once its reduction reaches 5 half plies...
    fill_reduction_table(
        LateMoveReductions, [](double r) { return int8_t(r >= 1.0 ? int(2.0 * r) : 0); }, 4, 2);
    // ... and half a ply more at 3 and 4.
    for (int d = 0; d < REDUCTION_DEPTHS; ++d)
        for (int m = 0; m < REDUCTION_MOVES; ++m) {
            const int base = LateMoveReductions[0][1][d][m];
            if (base == 3 || base == 4) LateMoveReductions[0][0][d][m] = int8_t(base + 1);
        }

    for (int d = 0; d < MOVE_COUNT_DEPTHS; ++d) {
        MoveCountLimits[0][d] = int(2.4 + 0.222 * std::pow(double(d), 1.8));
        MoveCountLimits[1][d] = int(3.0 + 0.3 * std::pow(d + 0.98, 1.8));
    }
}
