// The numbers of this release's move ordering: the history bound and the
// depths (in the search's units) at which the orderer changes what it
// offers. Release 5 orders with the same record and stages and its own
// numbers (releases/5/search/move_orderer_limits.h).
#pragma once

#include "core/types.h"

// Largest magnitude a history entry ever reaches.
constexpr int HISTORY_LIMIT = 249;
// The remaining quiet moves are sorted from depth 3 on.
constexpr Depth ORDER_QUIET_SORT_DEPTH = 3;
// Captures among the evasions come before the quiet ones, losing evasions
// after all of them, by this much.
constexpr int ORDER_EVASION_BIAS = 250;
// Quiescence tries quiet checks from depth 0 up, captures only from -1 to
// -4, and below that only recaptures.
constexpr Depth ORDER_QCHECKS_DEPTH = 0;
constexpr Depth ORDER_QUIESCE_DEPTH = -4;
