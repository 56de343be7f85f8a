// Release 3's pawn-cache probe: release 3 has no pawn-structure options,
// so the entry keeps the pawn score already weighted by a fixed weight and
// the evaluation adds it as it stands.
#include "eval/apply_weight.h"
#include "eval/r4/pawns.h"

namespace {
constexpr ScorePair PAWN_STRUCTURE_WEIGHT = make_score(233, 201);
}  // namespace

PawnCacheEntry& probe_pawns(const Board& board, PawnCache& cache) {
    const HashKey key = board.state->pawn_key;
    const PawnCacheEntry& slot = pawn_cache_slot(cache, key);
    const bool hit = slot.filled && slot.key == key;

    // Each colour's evaluation starts its pawn facts afresh, so the probe
    // has nothing left to clear.
    PawnCacheEntry& entry = probe_pawn_cache(board, cache, &evaluate_pawns<WHITE>, &evaluate_pawns<BLACK>);
    if (!hit) entry.score = apply_weight(entry.score, PAWN_STRUCTURE_WEIGHT);
    return entry;
}
