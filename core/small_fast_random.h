// The four-word generator of the earlier releases: hash keys, slider
// multipliers, weakened play and the opening book all draw from it.
#pragma once

#include <bit>
#include <cstdint>

// Constructed with a count of outputs to throw away first.
struct SmallFastRandom {
    uint64_t a = 0xF1EA5EED;
    uint64_t b = 0xD4E12C77;
    uint64_t c = 0xD4E12C77;
    uint64_t d = 0xD4E12C77;

    explicit SmallFastRandom(int discard_count) {
        for (int i = 0; i < discard_count; ++i) draw();
    }

    uint64_t draw() {
        const uint64_t e = a - std::rotl(b, 7);
        a = b ^ std::rotl(c, 13);
        b = c + std::rotl(d, 37);
        c = d + e;
        d = e + a;
        return d;
    }
};

// The keys and every slider lookup build start from this many thrown-away
// outputs.
constexpr int KEY_RANDOM_DISCARD = 73;
