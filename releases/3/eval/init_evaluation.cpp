// Release 3's weights from its options, and the two king-danger tables.
#include <algorithm>

#include "eval/r4/eval_constants.h"
#include "eval/r4/weights.h"

namespace {

// The options that scale each weight, middle game and end game.
const char* const WEIGHT_OPTIONS[WEIGHT_COUNT][2] = {
    {"Mobility (Middle Game)", "Mobility (Endgame)"},
    {"Passed Pawns (Middle Game)", "Passed Pawns (Endgame)"},
    {"Space", "Space"},
    {"Cowardice", "Cowardice"},
    {"Aggressiveness", "Aggressiveness"},
};

constexpr int KING_DANGER_CAP = 1280;
constexpr int KING_DANGER_STEP = 30;

}  // namespace

void init_evaluation() {
    for (int i = 0; i < WEIGHT_COUNT; ++i)
        EvalWeights[i] = weight_from_options(WEIGHT_OPTIONS[i][0], WEIGHT_OPTIONS[i][1], InternalWeights[i]);

    // The danger grows with 0.4 times the square of the units (2 i i / 5,
    // exact in integers), at most 30 a unit, up to a cap.
    const int own = mg_value(EvalWeights[WEIGHT_KING_DANGER_US]);
    const int enemy = mg_value(EvalWeights[WEIGHT_KING_DANGER_THEM]);
    int t = 0;
    for (int i = 1; i <= KING_DANGER_MAX_INDEX; ++i) {
        t = std::min({t + KING_DANGER_STEP, 2 * i * i / 5, KING_DANGER_CAP});
        KingDanger[1][i] = make_score(own * t / 256, 0);
        KingDanger[0][i] = make_score(enemy * t / 256, 0);
    }
}
