// The constant tables of release 4's evaluation: the internal weights that
// the weight options scale, the mobility and threat tables and the single
// bonuses and penalties of the terms.
#pragma once

#include "core/types.h"
#include "eval/r4/weights.h"

// In 256ths, by EvalWeightIndex.
extern const ScorePair InternalWeights[WEIGHT_COUNT];

extern const ScorePair TEMPO;

// [piece type][number of squares counted].
extern const ScorePair MobilityBonus[PIECE_TYPE_NB][32];
extern const ScorePair ThreatenedByPawn[PIECE_TYPE_NB];
// Added to king_attacker_weight per piece whose attacks reach the enemy
// king ring, by piece type.
extern const int KingAttackWeights[PIECE_TYPE_NB];

extern const ScorePair TRAPPED_BISHOP_A1H1;
extern const ScorePair TRAPPED_ROOK;
extern const ScorePair MINOR_BEHIND_PAWN;
extern const ScorePair BISHOP_PAWNS;
extern const ScorePair BISHOP_PIN;
extern const ScorePair ROOK_ON_SEMI_OPEN_FILE;
extern const ScorePair ROOK_ON_OPEN_FILE;
extern const ScorePair ROOK_ON_PAWN;
extern const ScorePair ROOK_ON_7TH;
extern const ScorePair QUEEN_ON_PAWN;
extern const ScorePair QUEEN_ON_7TH;

// [attacker type][victim type].
extern const ScorePair ThreatByAttacker[PIECE_TYPE_NB][PIECE_TYPE_NB];
extern const ScorePair UNDEFENDED_MINOR_BONUS;

// King-danger units of a king on a square (white's view; black reads the
// square mirrored by rank).
extern const int KingExposedPenalty[SQUARE_NB];
