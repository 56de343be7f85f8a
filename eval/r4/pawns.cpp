// Release 4's pawn structure: its tables over the pawn shapes of
// pawn_shape.h. The cache probe, the shelter function and the cached king
// shelter are in pawn_probe.cpp, pawn_shelter.cpp and pawn_king_safety.cpp.
#include "eval/r4/pawns.h"

#include "core/bitboard.h"
#include "eval/r4/pawn_shape.h"
#include "eval/r4/pawn_tables.h"

namespace {

constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }

// [file]
constexpr ScorePair ChainBonus[8] = {S(11, -1), S(13, -1), S(13, -1), S(14, -1),
                                     S(14, -1), S(13, -1), S(13, -1), S(11, -1)};

}  // namespace

template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry) {
    return evaluate_pawn_shapes<Us>(board, entry, [](Square, int f, int r, const PawnShape& p) {
        ScorePair score;
        if (p.isolated) score -= IsolatedPenalty[p.opposed][f];
        if (p.doubled) score -= DoubledPenalty[f];
        if (p.backward) score -= BackwardPenalty[p.opposed][f];
        if (p.connected) score += ChainBonus[f];
        if (p.candidate) score += CandidatePassedBonus[r];
        return score;
    });
}

template ScorePair evaluate_pawns<WHITE>(const Board&, PawnCacheEntry&);
template ScorePair evaluate_pawns<BLACK>(const Board&, PawnCacheEntry&);
