// Release 4's core tables for its unit tests: the bitboard tables, slider
// lookups, keys and piece-square scores, built once per test binary. The
// program's own start-up builds more (evaluation, search tables); the core
// tests need only these.
#pragma once

#include <cstdint>

#include "core/bitboard.h"
#include "core/keys.h"

inline void ensure_r4_core_tables() {
    static const bool built = (build_bitboard_tables(), init_board_tables(), true);
    (void)built;
}

// Release 4's generator written out again with plain shifts, so the tests
// do not lean on the engine's own copy.
struct ReferenceGenerator {
    uint64_t a = 0xF1EA5EED, b = 0xD4E12C77, c = 0xD4E12C77, d = 0xD4E12C77;

    explicit ReferenceGenerator(int discard_count) {
        for (int i = 0; i < discard_count; ++i) next();
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        const uint64_t e = a - rotl(b, 7);
        a = b ^ rotl(c, 13);
        b = c + rotl(d, 37);
        c = d + e;
        d = e + a;
        return d;
    }
};
