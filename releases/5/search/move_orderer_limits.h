// The numbers of release 5's move ordering, in half plies: the history
// bound and the depths at which the orderer changes what it offers. The
// record, the stages and the killer slots (the killer pair, two counter
// moves, two follow-up moves) are release 6's (search/move_orderer.h).
#pragma once

#include "core/types.h"

// History entries never leave -1999..1999.
constexpr int HISTORY_LIMIT = 1999;
// The remaining quiet moves are sorted from three plies on.
constexpr Depth ORDER_QUIET_SORT_DEPTH = 6;
// Captures among the evasions come before the quiet ones, losing evasions
// after all of them, by this much.
constexpr int ORDER_EVASION_BIAS = 2000;
// Quiescence tries quiet checks from depth -1 up, captures only from -2 to
// -9, and below that only recaptures (onto the square of the last capture).
constexpr Depth ORDER_QCHECKS_DEPTH = -1;
constexpr Depth ORDER_QUIESCE_DEPTH = -9;
