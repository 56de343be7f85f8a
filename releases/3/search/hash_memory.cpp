// Where release 3's table lives: one block of exactly the table's buckets
// from the ordinary array allocator, zero-filled at once and released with
// the array form at process exit. Nothing is kept beside the buckets.
#include <new>
#include <string>

#include "protocol/output.h"
#include "search/r4/hash_table.h"

namespace {

// A fatal exit skips this on purpose: other threads may still be reading
// the table then.
struct HashTableReleaser {
    ~HashTableReleaser() { hash_release(transposition_table); }
} hash_table_releaser;

}  // namespace

void hash_resize(HashTable& table, int megabytes) {
    const uint64_t entries = hash_entry_count_for(megabytes);
    const uint32_t mask = uint32_t(entries - HASH_BUCKET_ENTRIES);
    if (table.buckets != nullptr && mask == table.entry_mask) return;

    hash_release(table);
    // The bucket type asks for 64-byte alignment, which the array allocator
    // honours, so every bucket is one cache line. The empty parentheses
    // zero-fill the block; the count is at most 2^27 buckets.
    HashBucket* const buckets = new (std::nothrow) HashBucket[std::size_t(entries / HASH_BUCKET_ENTRIES)]();
    if (buckets == nullptr)
        fatal_exit("Failed to allocate " + std::to_string(megabytes) + "MB for transposition table.");
    table.buckets = buckets;
    table.entry_mask = mask;
}

void hash_release(HashTable& table) {
    delete[] table.buckets;
    table.buckets = nullptr;
    table.block = nullptr;
    table.entry_mask = 0;
}
