// Release 4's pawn structure: its tables over the pawn shapes of
// pawn_shape.h. The cache probe, the shelter function and the cached king
// shelter are in pawn_probe.cpp, pawn_shelter.cpp and pawn_king_safety.cpp.
#include "eval/r4/pawns.h"

#include "core/bitboard.h"
#include "eval/r4/pawn_shape.h"

namespace {

constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }

// [opposed][file]
constexpr ScorePair IsolatedPenalty[2][8] = {
    {S(37, 45), S(54, 52), S(60, 52), S(60, 52), S(60, 52), S(60, 52), S(54, 52), S(37, 45)},
    {S(25, 30), S(36, 35), S(40, 35), S(40, 35), S(40, 35), S(40, 35), S(36, 35), S(25, 30)},
};

constexpr ScorePair BackwardPenalty[2][8] = {
    {S(30, 42), S(43, 46), S(49, 46), S(49, 46), S(49, 46), S(49, 46), S(43, 46), S(30, 42)},
    {S(20, 28), S(29, 31), S(33, 31), S(33, 31), S(33, 31), S(33, 31), S(29, 31), S(20, 28)},
};

// [opposed][file]; both rows alike.
constexpr ScorePair DoubledPenalty[2][8] = {
    {S(13, 43), S(20, 48), S(23, 48), S(23, 48), S(23, 48), S(23, 48), S(20, 48), S(13, 43)},
    {S(13, 43), S(20, 48), S(23, 48), S(23, 48), S(23, 48), S(23, 48), S(20, 48), S(13, 43)},
};

// [file]
constexpr ScorePair ChainBonus[8] = {S(11, -1), S(13, -1), S(13, -1), S(14, -1),
                                     S(14, -1), S(13, -1), S(13, -1), S(11, -1)};

// [relative rank]
constexpr ScorePair CandidateBonus[8] = {S(0, 0),   S(6, 13),  S(6, 13), S(14, 29),
                                         S(34, 68), S(83, 166), S(0, 0), S(0, 0)};

}  // namespace

template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry) {
    return evaluate_pawn_shapes<Us>(board, entry, [](Square, int f, int r, const PawnShape& p) {
        ScorePair score;
        if (p.isolated) score -= IsolatedPenalty[p.opposed][f];
        if (p.doubled) score -= DoubledPenalty[p.opposed][f];
        if (p.backward) score -= BackwardPenalty[p.opposed][f];
        if (p.connected) score += ChainBonus[f];
        if (p.candidate) score += CandidateBonus[r];
        return score;
    });
}

template ScorePair evaluate_pawns<WHITE>(const Board&, PawnCacheEntry&);
template ScorePair evaluate_pawns<BLACK>(const Board&, PawnCacheEntry&);
