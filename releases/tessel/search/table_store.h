// The store of release Tessel's transposition table. The table is release
// 4's (search/r4/hash_table.h), with the same 16-byte entries; the two
// bytes that hold release 4's evaluation margin carry nothing here, and
// this release's store leaves them as they are. Release 4's store, which
// writes them, still serves the shared writer of principal lines, whose
// entries bring neither an evaluation nor a margin.
#pragma once

#include "core/types.h"
#include "search/hash_bound.h"
#include "search/r4/hash_table.h"

// Writes one entry for the position: its own entry, an empty one, or the
// one the replacement rule picks. Storing MOVE_NONE keeps the position's
// move. The spare bytes of the entry stay as they are.
void hash_store(HashTable& table, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                Value static_eval);
