// The value scale and search horizon of this release: mate and the window
// bounds, the known-win score of the endgame functions, and the deepest ply.
#pragma once

#include "core/types.h"

constexpr Value MATE_VALUE = 32000;
constexpr Value INFINITE_VALUE = 32001;
constexpr Value NO_VALUE = 32002;
constexpr Value KNOWN_WIN_VALUE = 10000;
constexpr int MAX_PLY = 128;
// Values at or beyond this bound are mate scores.
constexpr Value MATE_BOUND = MATE_VALUE - MAX_PLY;
