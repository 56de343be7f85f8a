// The evaluation weights of release 4: each weight is an internal weight
// scaled by percentages the user sets with the weight options, and the two
// king-danger tables follow from the king-danger weights.
#pragma once

#include <atomic>

#include "core/types.h"
#include "eval/r4/weight_index.h"  // EvalWeightIndex, EvalWeights

// King-danger units index 0..99; entry 0 and entries 100..127 stay (0, 0).
constexpr int KING_DANGER_MAX_INDEX = 99;
// [1]: the king of evaluation_root_color() (weighted by "Cowardice"); [0]:
// the other king (weighted by "Aggressiveness"). Middle-game halves only.
extern ScorePair KingDanger[2][128];

// The colour to move at the root of the current search: the search start
// sets it, and "eval" while no search runs. Read by every search thread's
// king safety; atomic so that a write from the command loop is never a
// torn or undefined read.
extern std::atomic<Color> root_color;

// A report made on this thread may weigh the kings for a colour of its own
// (its side to move) without writing root_color under a running search;
// COLOR_NB while none is made.
inline constinit thread_local Color report_root_color = COLOR_NB;

// The colour whose king the own king-danger table weighs in the
// evaluations of this thread.
inline Color evaluation_root_color() {
    const Color c = report_root_color;
    return c != COLOR_NB ? c : root_color.load(std::memory_order_relaxed);
}

// The internal weight w scaled by the middle-game option's percentage and
// the end-game option's (turned into 256ths first). An option name that
// is not in the table reads as 0.
ScorePair weight_from_options(const char* mg_option, const char* eg_option, ScorePair w);

// Recomputes EvalWeights and both KingDanger tables from the options. Runs
// at start-up after the option table is filled, and as the change action of
// every weight option and "UCI_AnalyseMode"; never while a search runs.
void init_evaluation();
