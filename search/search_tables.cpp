// The reduction and move-count tables of release 6, filled once at
// start-up and read-only afterwards.
#include "search/search_state.h"

#include <cmath>

#include "search/reduction_table.h"

int8_t ReductionTable[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
int MoveCountTable[2][MOVE_COUNT_DEPTHS];

namespace {

// Rounds a non-negative reduction to the nearest ply; below one ply there
// is no reduction at all.
int8_t rounded_plies(double r) { return int8_t(r >= 1.0 ? int(r + 0.5) : 0); }

}  // namespace

void init_search_tables() {
    // Reductions in whole plies; one more for a node that is not improving
    // once its reduction exceeds a ply.
    fill_reduction_table(ReductionTable, rounded_plies, 1, 1);

    for (int d = 0; d < MOVE_COUNT_DEPTHS; ++d) {
        MoveCountTable[0][d] = int(2.4 + 0.773 * std::pow(d, 1.8));
        MoveCountTable[1][d] = int(2.9 + 1.045 * std::pow(d + 0.49, 1.8));
    }
}
