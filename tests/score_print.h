// Readable score pairs in test failure messages.
#pragma once

#include <ostream>

#include "core/types.h"

inline void PrintTo(const ScorePair& s, std::ostream* os) {
    *os << "(" << mg_value(s) << ", " << eg_value(s) << ")";
}
