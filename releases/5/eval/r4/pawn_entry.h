// Release 5's pawn cache entry is Tessel's: release 4's fields with the
// candidate pawns beside the passed ones.
#pragma once

#include "releases/tessel/eval/r4/pawn_entry.h"
