// The start-up tables of release 4, built once per test binary before a
// test reads them.
#pragma once

#include "protocol/r4/uci.h"

inline void ensure_engine_tables() {
    static const bool built = (build_start_up_tables(), true);
    (void)built;
}
