// The pawn cache entry of release 4: its fields alone. A later release
// that keeps release 4's pawn functions over an entry with more fields
// shadows this header alone.
#pragma once

#include "eval/r4/pawn_fields.h"

struct PawnCacheEntry : PawnFields {};
