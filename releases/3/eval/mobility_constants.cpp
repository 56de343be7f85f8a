// Release 3's own tables among those of the evaluation: the internal
// weights the weight options scale, the mobility bonus by the number of
// squares a piece reaches, and the corner-bishop penalty. Release 3's
// knights and bishops have no bonus behind a pawn, and its trapped-rook
// penalty follows from the rook's mobility (releases/3/eval/pieces.cpp).
#include "eval/r4/eval_constants.h"

namespace {
constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }
}  // namespace

// By EvalWeightIndex: mobility, passed pawns, space, cowardice,
// aggressiveness.
const ScorePair InternalWeights[WEIGHT_COUNT] = {
    S(289, 344), S(221, 273), S(46, 0), S(271, 0), S(307, 0),
};

const ScorePair MobilityBonus[PIECE_TYPE_NB][32] = {
    {},
    {},
    {S(-38, -33), S(-25, -23), S(-12, -13), S(0, -3), S(12, 7), S(25, 17), S(31, 22), S(38, 27),
     S(38, 27)},
    {S(-25, -30), S(-11, -16), S(3, -2), S(17, 12), S(31, 26), S(45, 40), S(57, 52), S(65, 60),
     S(71, 65), S(74, 69), S(76, 71), S(78, 73), S(79, 74), S(80, 75), S(81, 76), S(81, 76)},
    {S(-20, -36), S(-14, -19), S(-8, -3), S(-2, 13), S(4, 29), S(10, 46), S(14, 62), S(19, 79),
     S(23, 95), S(26, 106), S(27, 111), S(28, 114), S(29, 116), S(30, 117), S(31, 118), S(32, 118)},
    {S(-10, -18), S(-8, -13), S(-6, -7), S(-3, -2), S(-1, 3), S(1, 8), S(3, 13), S(5, 19),
     S(8, 23), S(10, 27), S(12, 32), S(15, 34), S(16, 35), S(17, 35), S(18, 35), S(20, 35),
     S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35),
     S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35), S(20, 35)},
    {},
    {},
};

// Twice for a bishop whose pawn is blocked, once with a second pawn behind
// that one, else half of it.
const ScorePair TRAPPED_BISHOP_A1H1 = S(100, 100);
