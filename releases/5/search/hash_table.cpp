#include "search/hash_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "search/table_memory.h"

HashTable transposition_table;

namespace {

// Releases the table's memory at process exit. A fatal exit skips it on
// purpose: other threads may still be reading the table then.
struct HashTableReleaser {
    ~HashTableReleaser() { hash_release(transposition_table); }
} hash_table_releaser;

constexpr uint64_t BUCKETS_PER_MEGABYTE = (uint64_t(1) << 20) / sizeof(HashBucket);

uint64_t entry_count(const HashTable& table) { return uint64_t(table.mask) + HASH_BUCKET_ENTRIES; }

// The entries and the room to align them to 64 bytes.
std::size_t table_bytes(uint64_t entries) { return std::size_t(entries * sizeof(HashEntry) + 63); }

}  // namespace

uint64_t hash_bucket_count_for(uint64_t megabytes) {
    // Within the range the product stays far inside 64 bits and the entry
    // count inside the 32-bit mask; a count of zero is never asked for.
    return std::bit_floor(std::clamp<uint64_t>(megabytes, 1, HASH_MAX_MEGABYTES) * BUCKETS_PER_MEGABYTE);
}

void hash_resize(HashTable& table, uint64_t megabytes) {
    const uint64_t entries = HASH_BUCKET_ENTRIES * hash_bucket_count_for(megabytes);
    const uint32_t mask = uint32_t(entries - HASH_BUCKET_ENTRIES);

    if (table.entries != nullptr && mask == table.mask) return;

    hash_release(table);
    const uint64_t shown_megabytes = std::clamp<uint64_t>(megabytes, 1, HASH_MAX_MEGABYTES);
    void* const block = allocate_hash_block(table_bytes(entries), int(shown_megabytes));
    table.block = block;
    table.entries = reinterpret_cast<HashEntry*>((reinterpret_cast<uintptr_t>(block) + 63) & ~uintptr_t(63));
    table.mask = mask;
}

void hash_clear(HashTable& table) {
    if (table.entries != nullptr)
        std::memset(static_cast<void*>(table.entries), 0, std::size_t(entry_count(table) * sizeof(HashEntry)));
}

void hash_release(HashTable& table) {
    if (table.block != nullptr) release_hash_block(table.block, table_bytes(entry_count(table)));
    table.block = nullptr;
    table.entries = nullptr;
    table.mask = 0;
}

HashEntry* hash_lookup(HashTable& table, HashKey key) {
    HashEntry* const entries = hash_bucket_entries(table, key);
    const uint32_t key32 = uint32_t(key >> 32);
    for (int i = 0; i < HASH_BUCKET_ENTRIES; ++i)
        if (entries[i].key32 == key32) {
            entries[i].generation8 = table.generation;
            return &entries[i];
        }
    return nullptr;
}

void hash_store(HashTable& table, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                Value static_eval) {
    HashEntry* const entries = hash_bucket_entries(table, key);
    const uint32_t key32 = uint32_t(key >> 32);
    const uint8_t generation = table.generation;

    HashEntry* victim = &entries[0];
    for (int i = 0; i < HASH_BUCKET_ENTRIES; ++i) {
        HashEntry& e = entries[i];
        if (e.key32 == 0 || e.key32 == key32) {
            victim = &e;
            // A store without a move keeps the move of the same position.
            if (move == MOVE_NONE) move = Move(e.move16);
            break;
        }
        const int score = (victim->generation8 == generation ? 2 : 0) -
                          (e.generation8 == generation || e.bound8 == HASH_EXACT ? 2 : 0) +
                          (e.depth16 < victim->depth16 ? 1 : 0);
        if (score > 0) victim = &e;
    }

    victim->move16 = uint16_t(move);
    victim->bound8 = uint8_t(bound);
    victim->key32 = key32;
    victim->generation8 = generation;
    victim->depth16 = int16_t(depth);
    victim->eval16 = int16_t(static_eval);
    victim->value16 = int16_t(value);
}
