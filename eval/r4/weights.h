// The evaluation weights of release 4: each weight is an internal weight
// scaled by percentages the user sets with the weight options, and the two
// king-danger tables follow from the king-danger weights.
#pragma once

#include "core/types.h"
#include "eval/r4/weight_index.h"  // EvalWeightIndex, EvalWeights
#include "eval/root_color.h"        // root_color, evaluation_root_color

// King-danger units index 0..99; entry 0 and entries 100..127 stay (0, 0).
constexpr int KING_DANGER_MAX_INDEX = 99;
// [1]: the king of evaluation_root_color() (weighted by "Cowardice"); [0]:
// the other king (weighted by "Aggressiveness"). Middle-game halves only.
extern ScorePair KingDanger[2][128];

// The internal weight w scaled by the middle-game option's percentage and
// the end-game option's (turned into 256ths first). An option name that
// is not in the table reads as 0.
ScorePair weight_from_options(const char* mg_option, const char* eg_option, ScorePair w);

// Recomputes EvalWeights and both KingDanger tables from the options. Runs
// at start-up after the option table is filled, and after a change of a
// weight option or "UCI_AnalyseMode"; never while a search runs
// (protocol/r4/weight_changes.h).
void init_evaluation();
