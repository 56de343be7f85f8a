// Release 5's search reads evaluation weights that a weight option changed
// during the previous search may have left to build: they are built here,
// on the command loop's thread, while no search runs.
#pragma once

#include "protocol/r4/weight_changes.h"

inline void prepare_search_inputs() { build_waiting_weights(); }
