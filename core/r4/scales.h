// The value scale and search horizon of release 4: mate and the window
// bounds, the known-win score of the endgame functions, and the deepest ply.
#pragma once

#include "core/types.h"

constexpr Value MATE_VALUE = 30000;
constexpr Value INFINITE_VALUE = 30001;
constexpr Value NO_VALUE = 30002;
constexpr Value KNOWN_WIN_VALUE = 15000;
constexpr int MAX_PLY = 100;
// Values at or beyond this bound are mate scores.
constexpr Value MATE_BOUND = MATE_VALUE - MAX_PLY;
