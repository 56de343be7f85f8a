/*
 * Defines the driver's best-move change counters, both zero until a search runs.
 */
#include "search/r4/search_state.h"

int best_move_changes = 0;
int previous_best_move_changes = 0;
