// The entries of release 4's table: sizes, look-up, store and clearing.
// Where the entries live (search/r4/hash_memory.cpp) is a role of its own.
#include "search/r4/hash_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

HashTable transposition_table;

uint64_t hash_entry_count_for(int megabytes) {
    // In 64 bits: 8192 MB is 2^33 bytes. The option's bounds keep the size
    // within 1..8192; outside them the count would be zero or too large for
    // the 32-bit mask.
    const uint64_t mb = uint64_t(std::clamp(megabytes, 1, HASH_MAX_MEGABYTES));
    return HASH_BUCKET_ENTRIES * std::bit_floor(mb * (uint64_t(1) << 20) / sizeof(HashBucket));
}

void hash_clear(HashTable& table) {
    if (table.buckets != nullptr)
        std::memset(static_cast<void*>(table.buckets), 0, std::size_t(hash_entry_count(table) * sizeof(HashEntry)));
}

HashEntry* hash_lookup(const HashTable& table, HashKey key) {
    HashEntry* const entries = hash_bucket_of(table, key)->entries;
    const uint32_t key32 = uint32_t(key >> 32);
    for (int i = 0; i < HASH_BUCKET_ENTRIES; ++i)
        if (entries[i].key32 == key32) return &entries[i];
    return nullptr;
}

void hash_store(HashTable& table, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                Value static_eval, Value eval_margin) {
    HashEntry& choice = hash_store_victim(table, key, move);
    write_stored_entry(choice, table, key, value, bound, depth, move, static_eval);
    choice.margin16 = int16_t(eval_margin);
}
