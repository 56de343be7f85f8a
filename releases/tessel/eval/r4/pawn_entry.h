// Tessel's pawn cache entry: release 4's fields and the candidate pawns.
// Every pawn function Tessel keeps from release 4 (the probe, the shelter,
// the cached king shelter) runs on this record.
#pragma once

#include "core/types.h"
#include "eval/r4/pawn_fields.h"

struct PawnCacheEntry : PawnFields {
    Bitboard candidate_pawns[COLOR_NB] = {0, 0};  // candidates, not doubled
};
