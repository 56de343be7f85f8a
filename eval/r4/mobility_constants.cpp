// The tables of release 4's evaluation that a release of the same family
// sets its own way: the internal weights the weight options scale, the
// mobility bonus, and the penalties and bonus of the piece terms that only
// some releases give (the rest stays in eval/r4/eval_constants.cpp).
#include "eval/r4/eval_constants.h"

namespace {
constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }
}  // namespace

const ScorePair InternalWeights[WEIGHT_COUNT] = {
    S(289, 344), S(233, 201), S(221, 273), S(46, 0), S(271, 0), S(307, 0),
};

const ScorePair MobilityBonus[PIECE_TYPE_NB][32] = {
    {},
    {},
    {S(-35, -30), S(-22, -20), S(-9, -10), S(3, 0), S(15, 10), S(27, 20), S(37, 28), S(42, 31),
     S(44, 33)},
    {S(-22, -27), S(-8, -13), S(6, 1), S(20, 15), S(34, 29), S(48, 43), S(60, 55), S(68, 63),
     S(74, 68), S(77, 72), S(80, 75), S(82, 77), S(84, 79), S(86, 81), S(87, 82), S(87, 82)},
    {S(-17, -33), S(-11, -16), S(-5, 0), S(1, 16), S(7, 32), S(13, 48), S(18, 64), S(22, 80),
     S(26, 96), S(29, 109), S(31, 115), S(33, 119), S(35, 122), S(36, 123), S(37, 124), S(38, 124)},
    {S(-12, -20), S(-8, -13), S(-5, -7), S(-2, -1), S(1, 5), S(4, 11), S(7, 17), S(10, 23),
     S(13, 29), S(16, 34), S(18, 38), S(20, 40), S(22, 41), S(23, 41), S(24, 41), S(25, 41),
     S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41),
     S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41), S(25, 41)},
    {},
    {},
};


const ScorePair TRAPPED_BISHOP_A1H1 = S(50, 50);
const ScorePair TRAPPED_ROOK = S(90, 0);
const ScorePair MINOR_BEHIND_PAWN = S(16, 0);
