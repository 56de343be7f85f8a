/*
 * Gives the driver's shared best-move change count its one definition.
 */
#include "search/r4/search_state.h"

// Fractional because of the decay: 1 becomes 0.8, then 0.64.
double best_move_change_count = 0.0;
