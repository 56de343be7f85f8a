// Tessel's pawn structure: release 4's terms with a connected bonus by
// file and rank, and the candidate pawns kept in the entry. The cache
// probe, the shelter and the cached king shelter are release 4's, on
// Tessel's entry.
#include "eval/r4/pawns.h"
#include "releases/tessel/eval/pawns_rules.h"

template <Color Us>
ScorePair evaluate_pawns(const Board& board, PawnCacheEntry& entry) {
    return evaluate_pawns_with<Us>(
        board, entry, [](Square, int f, int r, const PawnShape& p) { return tessel_pawn_score(f, r, p); });
}

template ScorePair evaluate_pawns<WHITE>(const Board&, PawnCacheEntry&);
template ScorePair evaluate_pawns<BLACK>(const Board&, PawnCacheEntry&);
