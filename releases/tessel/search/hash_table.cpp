// The store of release Tessel's table: release 4's replacement rule on an
// entry without an evaluation margin. Sizes, look-up and clearing are
// release 4's (search/r4/hash_table.cpp).
#include "releases/tessel/search/table_store.h"

namespace {

// The entry a store for `key` writes: the position's own entry or the
// first empty one; otherwise an entry of an older search that is not exact
// before one of this search, and among equals the shallower one (on equal
// terms the earlier entry). When the store brings no move, `move` becomes
// the position's own move.
HashEntry& hash_victim(const HashTable& table, HashKey key, Move& move) {
    HashEntry* const entries = hash_bucket_of(table, key)->entries;
    const uint32_t key32 = uint32_t(key >> 32);
    HashEntry* choice = &entries[0];
    for (int i = 0; i < HASH_BUCKET_ENTRIES; ++i) {
        HashEntry& e = entries[i];
        if (e.key32 == 0 || e.key32 == key32) {
            if (move == MOVE_NONE) move = Move(e.move16);
            return e;
        }
        const int c1 = choice->generation8 == table.generation ? 2 : 0;
        const int c2 = e.generation8 == table.generation || e.bound8 == HASH_EXACT ? -2 : 0;
        const int c3 = e.depth16 < choice->depth16 ? 1 : 0;
        if (c1 + c2 + c3 > 0) choice = &e;
    }
    return *choice;
}

}  // namespace

void hash_store(HashTable& table, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                Value static_eval) {
    HashEntry& choice = hash_victim(table, key, move);
    choice.key32 = uint32_t(key >> 32);
    choice.move16 = uint16_t(move);
    choice.bound8 = uint8_t(bound);
    choice.generation8 = table.generation;
    choice.value16 = int16_t(value);
    choice.depth16 = int16_t(depth);
    choice.eval16 = int16_t(static_eval);
}
