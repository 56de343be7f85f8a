// Release 4's pawn-cache probe: the entry keeps the pawn score unweighted;
// the evaluation weights it by the pawn-structure options.
#include "eval/r4/pawns.h"

PawnCacheEntry& probe_pawns(const Board& board, PawnCache& cache) {
    return probe_pawn_cache(board, cache, &evaluate_pawns<WHITE>, &evaluate_pawns<BLACK>);
}
