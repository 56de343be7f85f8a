// The slots of release 3's evaluation weights: five pairs, one per pair of
// weight options. Release 3 has no pawn-structure weight: its pawn cache
// applies a fixed one.
#pragma once

#include "core/types.h"

enum EvalWeightIndex : int {
    WEIGHT_MOBILITY = 0,
    WEIGHT_PASSED_PAWNS = 1,
    WEIGHT_SPACE = 2,
    WEIGHT_KING_DANGER_US = 3,    // "Cowardice"
    WEIGHT_KING_DANGER_THEM = 4,  // "Aggressiveness"
    WEIGHT_COUNT = 5
};

// The weights in use; written only by init_evaluation.
extern ScorePair EvalWeights[WEIGHT_COUNT];
