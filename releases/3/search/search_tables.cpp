// The search tables of release 3: reductions without an improving
// dimension, the release-4 futility margins, one row of move-count limits.
#include <cmath>

#include "releases/3/search/late_move_tables.h"

// Computes three lookup tables from logarithmic and quadratic formulas; all entries read zero
// until init_search_tables has run.
int8_t LateMoveReductions[2][LMR_DEPTHS][LMR_MOVES];
int FutilityMargins[MARGIN_DEPTHS][MARGIN_MOVES];
int MoveCountLimits[MOVE_LIMIT_DEPTHS];

void init_search_tables() {
    for (int d = 1; d < LMR_DEPTHS; ++d)
        for (int m = 1; m < LMR_MOVES; ++m) {
            const long double product = std::log((long double)d) * std::log((long double)m);
            const long double pv = product / 3.0L;
            const long double non_pv = product / 2.25L + 0.33L;
            // A value under 1 becomes 0, so the smallest nonzero entry is 2; d = m = 8 gives 2
            // here and 4 below.
            LateMoveReductions[1][d][m] = int8_t(pv >= 1.0L ? int(std::floor(2.0L * pv)) : 0);
            LateMoveReductions[0][d][m] = int8_t(non_pv >= 1.0L ? int(std::floor(2.0L * non_pv)) : 0);
        }

    // Row 0 stays zero, since log(0) has no finite value. The 0.001 keeps exact powers of two from
    // truncating low.
    for (int d = 1; d < MARGIN_DEPTHS; ++d)
        for (int m = 0; m < MARGIN_MOVES; ++m)
            FutilityMargins[d][m] = 112 * int(std::log(double(d * d) / 2) / std::log(2.0) + 1.001) - 8 * m + 45;

    for (int d = 0; d < MOVE_LIMIT_DEPTHS; ++d) MoveCountLimits[d] = int(3.001 + 0.25 * d * d);
}
