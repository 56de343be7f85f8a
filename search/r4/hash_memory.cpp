// Where release 4's table lives: one zero-filled mapping with room to start
// the buckets on a 64-byte boundary, so that a look-up touches one cache
// line; released at process exit.
#include <cstdint>

#include "search/r4/hash_table.h"
#include "search/table_memory.h"

namespace {

// Releases the table's memory at process exit. A fatal exit skips it on
// purpose: other threads may still be reading the table then.
struct HashTableReleaser {
    ~HashTableReleaser() { hash_release(transposition_table); }
} hash_table_releaser;

// The entries and the room to align them to 64 bytes.
std::size_t table_bytes(uint64_t entries) { return std::size_t(entries * sizeof(HashEntry) + 63); }

}  // namespace

void hash_resize(HashTable& table, int megabytes) {
    const uint64_t entries = hash_entry_count_for(megabytes);
    const uint32_t mask = uint32_t(entries - HASH_BUCKET_ENTRIES);

    if (table.buckets != nullptr && mask == table.entry_mask) return;

    hash_release(table);
    void* const block = allocate_hash_block(table_bytes(entries), megabytes);
    table.block = block;
    table.buckets = reinterpret_cast<HashBucket*>((reinterpret_cast<uintptr_t>(block) + 63) & ~uintptr_t(63));
    table.entry_mask = mask;
}

void hash_release(HashTable& table) {
    if (table.block != nullptr) release_hash_block(table.block, table_bytes(hash_entry_count(table)));
    table.block = nullptr;
    table.buckets = nullptr;
    table.entry_mask = 0;
}
