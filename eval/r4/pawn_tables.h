// The pawn-shape tables that releases 4, Tessel and 5 score alike: the
// penalties of doubled, isolated and backward pawns and the bonus of a
// candidate passed pawn. No release's scales.
#pragma once

#include "core/types.h"

// [file]
inline constexpr ScorePair DoubledPenalty[8] = {
    make_score(13, 43), make_score(20, 48), make_score(23, 48), make_score(23, 48),
    make_score(23, 48), make_score(23, 48), make_score(20, 48), make_score(13, 43)};

// [opposed][file]
inline constexpr ScorePair IsolatedPenalty[2][8] = {
    {make_score(37, 45), make_score(54, 52), make_score(60, 52), make_score(60, 52),
     make_score(60, 52), make_score(60, 52), make_score(54, 52), make_score(37, 45)},
    {make_score(25, 30), make_score(36, 35), make_score(40, 35), make_score(40, 35),
     make_score(40, 35), make_score(40, 35), make_score(36, 35), make_score(25, 30)},
};

// [opposed][file]
inline constexpr ScorePair BackwardPenalty[2][8] = {
    {make_score(30, 42), make_score(43, 46), make_score(49, 46), make_score(49, 46),
     make_score(49, 46), make_score(49, 46), make_score(43, 46), make_score(30, 42)},
    {make_score(20, 28), make_score(29, 31), make_score(33, 31), make_score(33, 31),
     make_score(33, 31), make_score(33, 31), make_score(29, 31), make_score(20, 28)},
};

// [relative rank]
inline constexpr ScorePair CandidatePassedBonus[8] = {
    make_score(0, 0),   make_score(6, 13),   make_score(6, 13), make_score(14, 29),
    make_score(34, 68), make_score(83, 166), make_score(0, 0),  make_score(0, 0)};
