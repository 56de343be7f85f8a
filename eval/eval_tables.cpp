/*
 * Holds the larger evaluation tables and computes KingDanger, which must be built by
 * init_evaluation before any evaluation reads it.
 */
#include "eval/eval_tables.h"

#include <algorithm>

#include "eval/evaluate.h"

namespace {
constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }
}  // namespace

const ScorePair ThreatBonus[2][2][PIECE_TYPE_NB] = {
    {{S(0, 0), S(0, 0), S(19, 37), S(24, 37), S(44, 97), S(35, 106), S(0, 0), S(0, 0)},
     {S(0, 0), S(0, 0), S(9, 14), S(9, 14), S(7, 14), S(24, 48), S(0, 0), S(0, 0)}},
    {{S(0, 0), S(0, 32), S(33, 41), S(31, 50), S(41, 100), S(35, 104), S(0, 0), S(0, 0)},
     {S(0, 0), S(0, 27), S(26, 57), S(26, 57), S(0, 43), S(23, 51), S(0, 0), S(0, 0)}},
};

const int ShelterPenalty[4][8] = {
    {100, 13, 24, 64, 89, 93, 104, 0},
    {110, 1, 29, 75, 96, 102, 107, 0},
    {102, 0, 39, 74, 88, 101, 98, 0},
    {88, 4, 33, 67, 92, 94, 107, 0},
};

// Ranks left out of a row are zero. Negative entries turn the penalty into a gain.
const int StormPenalty[4][4][8] = {
    {{0, 63, 128, 43, 27}, {0, 62, 131, 44, 26}, {0, 59, 121, 50, 28}, {0, 62, 127, 54, 28}},
    {{24, 40, 93, 42, 22}, {24, 28, 101, 38, 20}, {24, 32, 95, 36, 23}, {27, 24, 99, 36, 24}},
    {{0, 0, 81, 16, 6}, {0, 0, 165, 29, 9}, {0, 0, 163, 23, 12}, {0, 0, 161, 28, 13}},
    {{0, -296, -299, 55, 25}, {0, 67, 131, 46, 21}, {0, 65, 135, 50, 31}, {0, 62, 128, 51, 24}},
};

// The loop below stops at index 399, so callers must clamp their units; later entries are not
// filled.
ScorePair KingDanger[512];

void init_evaluation() {
    // The danger grows quadratically, then at most 7.5 per unit, up to a cap.
    double t = 0.0;
    KingDanger[0] = ScorePair();
    for (int i = 1; i <= KING_DANGER_MAX_INDEX; ++i) {
        // The square rules up to i = 150 (562.5), the 7.5 step from 151 (570), the cap from 246. t
        // keeps its fraction, so truncation in m does not accumulate.
        t = std::min({1280.0, 0.025 * i * i, t + 7.5});
        int m = int16_t(int(t));
        KingDanger[i] = apply_weight(make_score(m, 0), EvalWeights[WEIGHT_KING_SAFETY]);
    }
}
