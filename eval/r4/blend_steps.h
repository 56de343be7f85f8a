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

// Writes the margins, the phase and the scale factor used, and v (white's
// point of view) into the report stream.
void write_closing_lines(const Value margins[COLOR_NB], int phase, int sf, Value v);
