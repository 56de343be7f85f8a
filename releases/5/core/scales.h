// The value scale and search horizon of release 5: release 6's mate and
// window values with a horizon of 120 plies, so that values beyond 31879
// in magnitude are mate scores.
#pragma once

#include "core/types.h"
#include "core/value_scale.h"

constexpr int MAX_PLY = 120;
// Values at or beyond this bound are mate scores.
constexpr Value MATE_BOUND = MATE_VALUE - MAX_PLY;
