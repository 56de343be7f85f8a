// The extra thinking time of quarnel-tessel while the best move keeps
// changing: drawn from the deepening's decaying count of best-move changes
// alone (the count is multiplied by 0.8 at every iteration, so old changes
// fade instead of being forgotten at once). The rest of the budget is
// release 4's (search/r4/time_budget.h), with shares that weigh this move
// in floating point.
#pragma once

#include "search/r4/time_budget.h"

// Divides optimum x count: one change in the current iteration earns
// 1 / 1.4 of the optimum.
constexpr double INSTABILITY_DIVISOR = 1.4;

// Replaces the budget's instability time with optimum x count / 1.4,
// truncated (a count of 0 takes it back to 0). Called after each iteration.
void add_instability_time(TimeBudget& budget, double change_count);
