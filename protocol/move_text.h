// Squares, moves and scores as protocol text, and moves read back.
#pragma once

#include <string>

#include "core/types.h"
#include "protocol/coordinate_text.h"

// "cp N" (centipawns of the end-game pawn) or "mate N" (moves).
std::string score_text(Value value);
