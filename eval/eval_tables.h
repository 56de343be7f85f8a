// Constant tables and weights of the evaluation, and the king-danger table
// built at start-up.
#pragma once

#include "core/types.h"
#include "eval/eval_terms_common.h"  // OutpostBonus, SpaceMask
#include "eval/piece_tables.h"       // MobilityBonus and the shared piece constants

enum EvalWeightIndex : int {
    WEIGHT_MOBILITY = 0,
    WEIGHT_PAWN_STRUCTURE = 1,
    WEIGHT_PASSED_PAWNS = 2,
    WEIGHT_SPACE = 3,
    WEIGHT_KING_SAFETY = 4
};

// Weights in 256ths, applied half by half.
inline constexpr ScorePair EvalWeights[5] = {
    make_score(289, 344), make_score(233, 201), make_score(221, 273),
    make_score(46, 0),    make_score(321, 0),
};

inline constexpr int KingAttackWeights[PIECE_TYPE_NB] = {0, 0, 6, 2, 5, 5, 0, 0};

inline constexpr ScorePair ThreatenedByPawn[PIECE_TYPE_NB] = {
    make_score(0, 0),    make_score(0, 0),    make_score(87, 118), make_score(84, 122),
    make_score(114, 203), make_score(121, 217), make_score(0, 0),    make_score(0, 0),
};

inline constexpr ScorePair UNSTOPPABLE_PAWN = make_score(0, 20);
inline constexpr ScorePair TRAPPED_ROOK = make_score(92, 0);
inline constexpr ScorePair ROOK_ON_PAWN = make_score(7, 27);

// [0 defended, 1 weak][0 minor attacker, 1 major attacker][target type].
extern const ScorePair ThreatBonus[2][2][PIECE_TYPE_NB];
inline constexpr ScorePair HANGING_BONUS = make_score(31, 26);
inline constexpr ScorePair KING_THREAT_ONE = make_score(2, 58);
inline constexpr ScorePair KING_THREAT_MANY = make_score(6, 125);

// Pawn shelter and storm in front of a king.
enum StormKind : int {
    STORM_NO_OWN_PAWN = 0,
    STORM_UNBLOCKED = 1,
    STORM_BLOCKED_BY_PAWN = 2,
    STORM_BLOCKED_BY_KING = 3
};
constexpr int SHELTER_BASE = 257;
// [distance of the file to the edge][relative rank of the own pawn, 0 none].
extern const int ShelterPenalty[4][8];
// [kind][distance to the edge][relative rank of the enemy pawn, 0 none].
extern const int StormPenalty[4][4][8];

// King-danger units clamp to this range before indexing KingDanger.
constexpr int KING_DANGER_MAX_INDEX = 399;
// Middle-game penalty by king-danger units; built by init_evaluation.
extern ScorePair KingDanger[512];
