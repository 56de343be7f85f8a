// The value scale and search horizon of this release: mate and the window
// bounds, the known-win score of the endgame functions, and the deepest ply.
#pragma once

#include "core/types.h"
#include "core/value_scale.h"

constexpr int MAX_PLY = 128;
// Values at or beyond this bound are mate scores.
constexpr Value MATE_BOUND = MATE_VALUE - MAX_PLY;
