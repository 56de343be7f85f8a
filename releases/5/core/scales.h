// The value scale and search horizon of release 5: release 6's mate and
// window values with a horizon of 120 plies, so that values beyond 31879
// in magnitude are mate scores, and static values held two queens inside
// that.
#pragma once

#include "core/static_value_limit.h"
#include "core/types.h"
#include "core/value_scale.h"

constexpr int MAX_PLY = 120;
// Values at or beyond this bound are mate scores.
constexpr Value MATE_BOUND = MATE_VALUE - MAX_PLY;
// Every static value the evaluation hands to the search lies within this
// bound either way (core/static_value_limit.h).
constexpr Value STATIC_VALUE_LIMIT = static_value_limit(MATE_BOUND);
