// The value scale and search horizon of release 4: mate and the window
// bounds, the known-win score of the endgame functions, the deepest ply,
// and how far a static value may reach.
#pragma once

#include "core/static_value_limit.h"
#include "core/types.h"

constexpr Value MATE_VALUE = 30000;
constexpr Value INFINITE_VALUE = 30001;
constexpr Value NO_VALUE = 30002;
constexpr Value KNOWN_WIN_VALUE = 15000;
constexpr int MAX_PLY = 100;
// Values at or beyond this bound are mate scores.
constexpr Value MATE_BOUND = MATE_VALUE - MAX_PLY;
// Every static value the evaluation hands to the search lies within this
// bound either way (core/static_value_limit.h).
constexpr Value STATIC_VALUE_LIMIT = static_value_limit(MATE_BOUND);
