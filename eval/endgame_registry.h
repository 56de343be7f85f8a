// The endgame registry of release 6: its codes (eight value and eight
// scaling configurations) over the shared registry machinery of
// eval/endgame_registry_common.h.
#pragma once

#include "eval/endgame_registry_common.h"

// Number of objects in each map after construction (8 codes × 2 colours).
constexpr int ENDGAME_VALUE_OBJECT_COUNT = 16;
constexpr int ENDGAME_SCALING_OBJECT_COUNT = 16;

// The registered codes in registration order: "K", the strong side's other
// pieces, "K", the weak side's other pieces (letters P, N, B, R, Q).
extern const char* const ENDGAME_VALUE_CODES[8];
extern const char* const ENDGAME_SCALING_CODES[8];
