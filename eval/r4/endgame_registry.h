// The endgame registry of release 4: the same per-thread maps, ownership
// and lookups as release 6 (eval/endgame_registry_common.h), with release
// 4's codes and its placement text for the key of a code.
//
// "KK" has one material key for both colours (no piece but the kings), so
// its registration for black replaces, and releases, the object stored for
// white: the value map holds one object fewer than twice its codes.
#pragma once

#include "eval/endgame_registry_common.h"
#include "eval/r4/endgame.h"

// The registered codes in registration order.
extern const char* const ENDGAME_VALUE_CODES[12];
extern const char* const ENDGAME_SCALING_CODES[7];

// Number of objects in each map after construction.
constexpr int ENDGAME_VALUE_OBJECT_COUNT = 12 * 2 - 1;
constexpr int ENDGAME_SCALING_OBJECT_COUNT = 7 * 2;
