#include <algorithm>

#include "eval/apply_weight.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/weights.h"

namespace {

// The options that scale each weight, middle game and end game.
const char* const WEIGHT_OPTIONS[WEIGHT_COUNT][2] = {
    {"Mobility (Midgame)", "Mobility (Endgame)"},
    {"Pawn Structure (Midgame)", "Pawn Structure (Endgame)"},
    {"Passed Pawns (Midgame)", "Passed Pawns (Endgame)"},
    {"Space", "Space"},
    {"Cowardice", "Cowardice"},
    {"Aggressiveness", "Aggressiveness"},
};

}  // namespace

void init_evaluation() {
    for (int i = 0; i < WEIGHT_COUNT; ++i)
        EvalWeights[i] = weight_from_options(WEIGHT_OPTIONS[i][0], WEIGHT_OPTIONS[i][1], InternalWeights[i]);

    // The danger grows with the square of the units, at most 30 a unit, up
    // to a cap.
    int t = 0;
    for (int i = 1; i <= KING_DANGER_MAX_INDEX; ++i) {
        t = std::min({t + 30, int(0.4 * i * i), 1280});
        KingDanger[1][i] = apply_weight(make_score(t, 0), EvalWeights[WEIGHT_KING_DANGER_US]);
        KingDanger[0][i] = apply_weight(make_score(t, 0), EvalWeights[WEIGHT_KING_DANGER_THEM]);
    }
}
