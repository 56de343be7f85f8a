// The endgame registry of release Tessel: release 4's machinery with
// seventeen codes. "KK", "KBK" and "KNK" are left to the material cache's
// minor-piece draw, and "KRPKB" is added; every code has two keys, so each
// map holds twice its codes.
#pragma once

#include "eval/endgame_registry_common.h"
#include "eval/r4/endgame.h"

// The registered codes in registration order.
extern const char* const ENDGAME_VALUE_CODES[9];
extern const char* const ENDGAME_SCALING_CODES[8];

// Number of objects in each map after construction.
constexpr int ENDGAME_VALUE_OBJECT_COUNT = 9 * 2;
constexpr int ENDGAME_SCALING_OBJECT_COUNT = 8 * 2;
