// Release 4's piece-square bonus values, which the later releases built on
// it start from.
#pragma once

#include "core/keys.h"

extern const BonusHalves PieceSquareBonusHalves;
