// The material cache of release 4: everything the evaluation derives from
// the piece counts alone (the imbalance, the game phase, the space weight,
// an endgame value function that replaces the whole evaluation, and per
// colour a scaling function and a default end-game scale factor), kept per
// search thread in a direct-mapped cache keyed by the material key.
//
// The evaluation probes it first:
//   MaterialCacheEntry& me = probe_material(board, thread->material_cache,
//                                           &thread->endgame_registry);
//   if (me.value_function) return me.value_function->evaluate(board);
//   ... score += make_score(me.imbalance, me.imbalance) ...
//   sf = scale_factor_of(me, board, stronger side);
#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/types.h"
#include "eval/material_common.h"

class EndgameFunction;
class ScalingFunction;
class EndgameRegistry;

struct MaterialCacheEntry {
    HashKey key = 0;
    int16_t imbalance = 0;
    uint8_t scale_factor[COLOR_NB] = {0, 0};
    const EndgameFunction* value_function = nullptr;
    const ScalingFunction* scaling_function[COLOR_NB] = {nullptr, nullptr};
    // (m * m, 0) with m the knights and bishops of both colours while enough
    // pieces are left for space to matter, else (0, 0).
    ScorePair space_weight;
    int game_phase = 0;  // 0 (end game) .. 128 (middle game)
    // The material key leaves the kings out, so kings only is key 0: a
    // slot that was never computed must match no key.
    bool filled = false;
};

using MaterialCache = MaterialCacheOf<MaterialCacheEntry>;

// The entry of the board's material in the given cache, computed on a miss;
// valid until the cache computes another configuration in the same slot.
// The registry belongs to the same thread as the cache (null: no
// configuration is found in its maps).
MaterialCacheEntry& probe_material(const Board& board, MaterialCache& cache,
                                   const EndgameRegistry* registry);

// The game phase 0..128 from both colours' non-pawn material (the search
// driver's contempt reads it too). The same function as release 6's, with
// the attack questions (core/attacks.h).
int material_phase(const Board& board);

// The colour's imbalance sum; the entry keeps (white - black) / 16. The
// ending tests (is_lone_king_ending, ...) are in eval/material_common.h.
int material_imbalance(const MaterialCounts& counts, Color us);

// The colour's scaling function when it has one that answers, else the
// entry's default factor of that colour.
ScaleFactor scale_factor_of(const MaterialCacheEntry& entry, const Board& board, Color c);

// Builds the generic endgame objects shared by all threads (minor-piece
// draw, lone king, bishop with rook pawns, queen against rook and pawns,
// pawns against king, pawn against pawn; white strong, then black); they
// live until the program ends. Runs before main; calling it again does
// nothing.
void init_material_endgames();
