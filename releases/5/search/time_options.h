// The time options of release 5's budget: the emergency reserves of
// release 4 (search/emergency_time.h). The rest of the budget (the
// importance curve, the shares in floating point, a start never below
// "Minimum Thinking Time", the instability factor) is release 6's,
// search/time_budget.h, which reads its options and reserve through this
// header.
#pragma once

#include "search/emergency_time.h"
