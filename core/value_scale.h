// The value scale that releases 6 and 5 share: mate, the window bounds and
// the known-win score of the endgame functions. Each release's scales.h
// adds its search horizon.
#pragma once

#include "core/types.h"

constexpr Value MATE_VALUE = 32000;
constexpr Value INFINITE_VALUE = 32001;
constexpr Value NO_VALUE = 32002;
constexpr Value KNOWN_WIN_VALUE = 10000;
