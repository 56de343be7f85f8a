// The steps around the phase blend that release 4's evaluation shares with
// releases that blend or round otherwise: the scale factor of the stronger
// side with the opposite-bishop rule, and the lines the report prints under
// its table.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/material.h"

// The scale factor of the stronger side (by the end-game half of score),
// lowered for opposite-coloured bishops while pieces are still on the board.
int evaluation_scale_factor(const Board& board, const MaterialCacheEntry& me, ScorePair score);

// mg * p + eg * sf / 64 * (128 - p), over 128, rounded toward zero to a
// multiple of 4: the blend of release 4 and of release Tessel.
inline Value blend_phases_in_fours(ScorePair score, int phase, int scale_factor) {
    // The scale factor divides first, then the phases are weighted.
    const int eg = eg_value(score) * scale_factor / 64;
    const int v = (mg_value(score) * phase + eg * (128 - phase)) / 128;
    return v >= 0 ? v & ~3 : (v + 3) & ~3;
}

// Writes the margins, the phase and the scale factor used, and v (white's
// point of view) into the report stream.
void write_closing_lines(const Value margins[COLOR_NB], int phase, int sf, Value v);
// The same without the margins, for a release that has none.
void write_scaling_lines(int phase, int sf, Value v);
