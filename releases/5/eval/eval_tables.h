// Constant tables of release 5's evaluation terms and its internal
// weights.
#pragma once

#include "core/types.h"
#include "eval/eval_terms_common.h"  // OutpostBonus, SpaceMask
#include "eval/piece_tables.h"       // MobilityBonus and the shared piece constants
#include "eval/r4/weights.h"         // EvalWeights, KingDanger, weight_from_options, root_color

// The internal weights at 100 %, in 256ths, by EvalWeightIndex (mobility,
// pawn structure, passed pawns, space, "Cowardice", "Aggressiveness").
// init_evaluation (release 4's steps) scales them by the options into
// EvalWeights and builds KingDanger from the last two: [1] weighs the king
// of the root colour, [0] the other (both eval/r4/weights.h). Each weight
// is option percent x internal / 100 per half (this release's
// weight_from_options), far inside a half of a ScorePair.
inline constexpr ScorePair InternalWeights[WEIGHT_COUNT] = {
    make_score(289, 344), make_score(233, 201), make_score(221, 273),
    make_score(46, 0),    make_score(271, 0),   make_score(307, 0),
};

enum KingDangerTable : int { KING_DANGER_ENEMY = 0, KING_DANGER_OWN = 1 };

inline constexpr ScorePair TEMPO_BONUS = make_score(24, 11);
// Per rank of the most advanced passed or candidate pawn.
inline constexpr ScorePair UNSTOPPABLE_PAWN = make_score(0, 20);

inline constexpr int KingAttackWeights[PIECE_TYPE_NB] = {0, 0, 2, 2, 3, 5, 0, 0};

inline constexpr ScorePair ThreatenedByPawn[PIECE_TYPE_NB] = {
    make_score(0, 0),   make_score(0, 0),   make_score(56, 70), make_score(56, 70),
    make_score(76, 99), make_score(86, 118), make_score(0, 0),  make_score(0, 0),
};

inline constexpr ScorePair ROOK_ON_PAWN = make_score(10, 28);
inline constexpr ScorePair TRAPPED_ROOK = make_score(90, 0);

// By the type of the attacked piece.
inline constexpr ScorePair ThreatByMinor[PIECE_TYPE_NB] = {
    make_score(0, 0),   make_score(7, 39),   make_score(24, 49), make_score(24, 49),
    make_score(41, 100), make_score(41, 100), make_score(0, 0),  make_score(0, 0),
};
inline constexpr ScorePair ThreatByMajor[PIECE_TYPE_NB] = {
    make_score(0, 0),   make_score(15, 39), make_score(15, 45), make_score(15, 45),
    make_score(15, 45), make_score(24, 49), make_score(0, 0),   make_score(0, 0),
};
// [0: the other side is to move for a single hanging piece, or this side
// for several; 1: the reverse].
inline constexpr ScorePair HangingBonus[2] = {make_score(23, 20), make_score(35, 45)};

// King-attack units.
constexpr int ATTACK_WEIGHT_TERM_CAP = 20;
constexpr int UNDEFENDED_SQUARE_UNITS = 3;
constexpr int PINNED_PIECE_UNITS = 2;
// The check units are those of check_units (eval/eval_terms_common.h).
