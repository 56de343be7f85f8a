// The form in which the search that serves release 5 (release 6's, until
// release 5's own search arrives) probes and saves table entries: a look-up
// result that tells whether the position was found, and a save given the
// entry that look-up returned. Over release 5's table a look-up finds the
// position's entry or none, and a save goes by key through hash_store,
// which picks the entry itself.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "search/hash_bound.h"

struct HashLookup {
    HashEntry* entry;  // the position's entry; nullptr when not found
    bool found;
    HashLookup(HashEntry* found_entry) : entry(found_entry), found(found_entry != nullptr) {}
};

// The depth the serving search gives an entry that carries only a static
// evaluation.
constexpr Depth HASH_DEPTH_NONE = -6;

inline void save_hash_entry(HashEntry*, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                            Value static_eval, uint8_t) {
    hash_store(transposition_table, key, value, bound, depth, move, static_eval);
}
