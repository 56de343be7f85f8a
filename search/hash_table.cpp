#include "search/hash_table.h"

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

constexpr uint32_t BUCKET_BYTES = sizeof(HashBucket);
constexpr uint32_t MAX_MEGABYTES = 2048;

// The buckets and the room to align them to 64 bytes.
std::size_t table_bytes(uint32_t bucket_count) { return std::size_t(bucket_count) * BUCKET_BYTES + 63; }

}  // namespace

uint32_t hash_bucket_count_for(int megabytes) {
    // The option's bounds keep the size within 1..2048; outside them the
    // count would be zero or overflow 32 bits.
    const uint32_t mb = uint32_t(megabytes < 1 ? 1 : megabytes > int(MAX_MEGABYTES) ? MAX_MEGABYTES : megabytes);
    return std::bit_floor(mb * (1024u * 1024u) / BUCKET_BYTES);
}

void hash_resize(HashTable& table, int megabytes) {
    const uint32_t count = hash_bucket_count_for(megabytes);

    if (count == table.bucket_count) return;

    hash_release(table);
    void* const block = allocate_hash_block(table_bytes(count), megabytes);
    table.block = block;
    table.buckets = reinterpret_cast<HashBucket*>((reinterpret_cast<uintptr_t>(block) + 63) & ~uintptr_t(63));
    table.bucket_count = count;
}

void hash_clear(HashTable& table) {
    if (table.buckets != nullptr) std::memset(static_cast<void*>(table.buckets), 0, size_t(table.bucket_count) * BUCKET_BYTES);
}

void hash_release(HashTable& table) {
    release_hash_block(table.block, table_bytes(table.bucket_count));
    table.block = nullptr;
    table.buckets = nullptr;
    table.bucket_count = 0;
}

HashLookup hash_lookup(HashTable& table, HashKey key) {
    HashEntry* const entries = hash_bucket_of(table, key)->entries;
    const uint16_t key16 = uint16_t(key >> 48);
    const uint8_t generation = table.generation;

    for (int i = 0; i < HASH_BUCKET_ENTRIES; ++i) {
        HashEntry& e = entries[i];
        const uint16_t stored = e.key16;
        // Entries fill a bucket front to back, so the first empty one ends
        // the search.
        if (stored == 0) return {&e, false};
        if (stored == key16) {
            // Most hits are of this search already: skipping the store keeps
            // the line clean, so other threads' copies of it stay valid.
            const uint8_t refreshed = uint8_t(generation | (e.gen_bound8 & 3));
            if (e.gen_bound8 != refreshed) e.gen_bound8 = refreshed;
            return {&e, true};
        }
    }

    // Replace an entry of an older search before one of this search, and
    // among equals the shallower one. An exact entry of an older search is
    // worth keeping like a current one, but only as a candidate.
    HashEntry* choice = &entries[0];
    for (int i = 1; i < HASH_BUCKET_ENTRIES; ++i) {
        const HashEntry& candidate = entries[i];
        const int a = (candidate.gen_bound8 & 0xFC) == generation || (candidate.gen_bound8 & 3) == HASH_EXACT;
        const int b = (choice->gen_bound8 & 0xFC) == generation;
        const int c = candidate.depth8 < choice->depth8;
        if (a - b - c < 0) choice = &entries[i];
    }
    return {choice, false};
}

void save_hash_entry(HashEntry* entry, HashKey key, Value value, HashBound bound, Depth depth,
                     Move move, Value static_eval, uint8_t generation) {
    const uint16_t key16 = uint16_t(key >> 48);
    // A store without a move keeps the move of the same position.
    if (move != MOVE_NONE || entry->key16 != key16) entry->move16 = uint16_t(move);
    entry->key16 = key16;
    entry->value16 = int16_t(value);
    entry->eval16 = int16_t(static_eval);
    entry->gen_bound8 = uint8_t(generation | bound);
    entry->depth8 = int8_t(depth);
}
