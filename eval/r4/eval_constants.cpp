/*
 * Defines evaluation weights as middle-game and end-game pairs, with plain integers for the
 * king-attack figures.
 */
#include "eval/r4/eval_constants.h"

namespace {
constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }
}  // namespace

// The score is kept from white's view, so this is added with white to move and subtracted with
// black.
const ScorePair TEMPO = S(24, 11);

const ScorePair ThreatenedByPawn[PIECE_TYPE_NB] = {
    S(0, 0), S(0, 0), S(56, 70), S(56, 70), S(76, 99), S(86, 118), S(0, 0), S(0, 0),
};

// A knight and a queen that both reach the ring add 2 + 5 = 7; pawns and kings add nothing.
const int KingAttackWeights[PIECE_TYPE_NB] = {0, 0, 2, 2, 3, 5, 0, 0};

const ScorePair BISHOP_PAWNS = S(8, 12);
const ScorePair BISHOP_PIN = S(66, 11);
const ScorePair ROOK_ON_SEMI_OPEN_FILE = S(19, 10);
const ScorePair ROOK_ON_OPEN_FILE = S(43, 21);
const ScorePair ROOK_ON_PAWN = S(10, 28);
const ScorePair ROOK_ON_7TH = S(11, 20);
const ScorePair QUEEN_ON_PAWN = S(4, 20);
const ScorePair QUEEN_ON_7TH = S(3, 8);

// A knight attacking a rook reads row 2, column 4: S(41, 100). Attacks on a piece of the same type
// score zero.
const ScorePair ThreatByAttacker[PIECE_TYPE_NB][PIECE_TYPE_NB] = {
    {},
    {},
    {S(0, 0), S(7, 39), S(0, 0), S(24, 49), S(41, 100), S(41, 100)},    // knight
    {S(0, 0), S(7, 39), S(24, 49), S(0, 0), S(41, 100), S(41, 100)},    // bishop
    {S(0, 0), S(0, 22), S(15, 49), S(15, 49), S(0, 0), S(24, 49)},      // rook
    {S(0, 0), S(15, 39), S(15, 39), S(15, 39), S(15, 39), S(0, 0)},     // queen
    {},
    {},
};
const ScorePair UNDEFENDED_MINOR_BONUS = S(25, 10);

// The first row is white's back rank: a king on g1 reads 0, on e1 5, and from the fourth rank up
// 15.
const int KingExposedPenalty[SQUARE_NB] = {
    2,  0,  2,  5,  5,  2,  0,  2,
    2,  2,  4,  8,  8,  4,  2,  2,
    7,  10, 12, 12, 12, 12, 10, 7,
    15, 15, 15, 15, 15, 15, 15, 15,
    15, 15, 15, 15, 15, 15, 15, 15,
    15, 15, 15, 15, 15, 15, 15, 15,
    15, 15, 15, 15, 15, 15, 15, 15,
    15, 15, 15, 15, 15, 15, 15, 15,
};
