// A header of release 4's search compiled into release 5 (the root moves
// and the globals of one search) reads release 5's time budget.
#pragma once

#include "search/time_budget.h"
