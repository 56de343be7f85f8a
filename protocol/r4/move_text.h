// Release 4's move and score text: coordinate notation as every release
// writes it, the score with its bound kind, and standard algebraic
// notation for the search log and the "d" diagram.
#pragma once

#include <string>

#include "core/types.h"
#include "protocol/coordinate_text.h"
#include "protocol/san_text.h"

struct Board;

// "cp N" in hundredths of a pawn, or "mate N" in moves (negative when the
// side to move is mated), followed by " lowerbound" when the value is at
// least beta, else " upperbound" when it is at most alpha. Release 4 counts
// 198 units to the pawn, release 5 (releases/5/protocol/move_text.cpp) 258.
std::string score_text(Value value, Value alpha, Value beta);
