// The store of release Tessel's table: release 4's replacement rule on an
// entry without an evaluation margin. Sizes, look-up and clearing are
// release 4's (search/r4/hash_table.cpp).
#include "releases/tessel/search/table_store.h"

void hash_store(HashTable& table, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                Value static_eval) {
    HashEntry& choice = hash_store_victim(table, key, move);
    write_stored_entry(choice, table, key, value, bound, depth, move, static_eval);
}
