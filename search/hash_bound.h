// The kind of bound a transposition-table value is, alike in every release.
#pragma once

#include <cstdint>

enum HashBound : uint8_t {
    HASH_NO_BOUND = 0,
    HASH_UPPER_BOUND = 1,  // the value is at most the true value
    HASH_LOWER_BOUND = 2,  // the value is at least the true value
    HASH_EXACT = 3
};

// An exact bound contains both the lower and the upper bound.
constexpr bool bound_contains(int bound, HashBound part) { return (bound & part) != 0; }
