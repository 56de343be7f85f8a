// The slots of release 4's evaluation weights: one per pair of weight
// options. A release with other weights gives this header its own slots
// (the release directory's eval/r4/weight_index.h); the code that keeps
// the weights in use and reads the options is the same for all of them.
#pragma once

#include "core/types.h"

enum EvalWeightIndex : int {
    WEIGHT_MOBILITY = 0,
    WEIGHT_PAWN_STRUCTURE = 1,
    WEIGHT_PASSED_PAWNS = 2,
    WEIGHT_SPACE = 3,
    WEIGHT_KING_DANGER_US = 4,
    WEIGHT_KING_DANGER_THEM = 5,
    WEIGHT_COUNT = 6
};

// The weights in use; written only by init_evaluation.
extern ScorePair EvalWeights[WEIGHT_COUNT];
