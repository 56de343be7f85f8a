// Everything the evaluation derives from the piece counts alone: the
// imbalance, the game phase, an endgame value function that replaces the
// whole evaluation, and per colour a scaling function and a default
// end-game scale factor. Kept per search thread in a direct-mapped cache
// keyed by the material key.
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
    int game_phase = 0;
    // A slot that was never computed matches no key.
    bool filled = false;
};

using MaterialCache = MaterialCacheOf<MaterialCacheEntry>;

// The entry of the board's material, from the cache of the thread that owns
// the board; computed on a miss. Valid until that thread probes another
// configuration falling into the same slot.
MaterialCacheEntry& probe_material(const Board& board);
// The same with the cache and registry given explicitly (registry may be
// null: no configuration is then found in its maps).
MaterialCacheEntry& probe_material(const Board& board, MaterialCache& cache,
                                   const EndgameRegistry* registry);

int material_imbalance(const MaterialCounts& counts, Color us);

// The stronger side's scaling function when it answers, else the entry's
// default factor of that colour.
ScaleFactor scale_factor_of(const MaterialCacheEntry& entry, const Board& board, Color c);

// Builds the generic endgame objects shared by all threads; they live until
// the program ends. Calling it again does nothing.
void init_material_endgames();
