// The transposition table: what the search learned per position (best move,
// bounded value, depth, static evaluation), shared by every search thread
// without locks. Three 10-byte entries fill a 32-byte bucket, and buckets
// start on 64-byte boundaries so a look-up touches one cache line.
//
// Concurrency: threads probe and store without locks, so a reader may see an
// entry half written by another thread. That is accepted: the 16-bit key
// check and the search's legality test of a stored move keep a mixed entry
// from doing harm, and a wrong value only costs search quality. (A thread
// sanitizer needs a suppression for these functions and for the search's
// reads of entry fields.)
#pragma once

#include <cstdint>

#include "core/types.h"
#include "protocol/output.h"
#include "search/hash_bound.h"

// Depth of an entry that carries only a static evaluation.
constexpr Depth HASH_DEPTH_NONE = -6;

struct HashEntry {
    uint16_t key16;      // bits 48-63 of the position key; 0 marks an empty entry
    uint16_t move16;     // best or refuting move, MOVE_NONE when none
    int16_t value16;     // value, mate scores relative to this position
    int16_t eval16;      // static evaluation
    uint8_t gen_bound8;  // generation (upper 6 bits) | HashBound (low 2 bits)
    int8_t depth8;       // depth in plies (negative in quiescence)
};
static_assert(sizeof(HashEntry) == 10, "a table entry is 10 bytes");

constexpr int HASH_BUCKET_ENTRIES = 3;

struct alignas(32) HashBucket {
    HashEntry entries[HASH_BUCKET_ENTRIES];
    uint8_t padding[2];
};
static_assert(sizeof(HashBucket) == 32, "a bucket is 32 bytes");

struct HashTable {
    uint32_t bucket_count = 0;     // a power of two; 0 before the first resize
    HashBucket* buckets = nullptr; // first 64-byte boundary inside block
    void* block = nullptr;         // the mapping: at least 63 bytes more than the buckets, on a 2 MB boundary
    uint8_t generation = 0;        // multiple of 4, raised by 4 per search
};

// The table of the process, sized from "Hash" at start-up; its memory is
// released at exit.
extern HashTable transposition_table;

// Result of a look-up: the entry of the key when found, else the entry a
// new result for the key should overwrite.
struct HashLookup {
    HashEntry* entry;
    bool found;
};

// The largest power of two of buckets that fits in `megabytes`.
uint32_t hash_bucket_count_for(int megabytes);

// Sizes the table to the largest power of two of buckets that fits in
// `megabytes` (1..2048). The same bucket count keeps the contents; another
// one starts empty. A failed allocation ends the process with exit code 1.
void hash_resize(HashTable& table, int megabytes);

// Zeroes every bucket ("ucinewgame", "Clear Hash", the benchmark).
void hash_clear(HashTable& table);

// Frees the table's memory; the table is empty afterwards.
void hash_release(HashTable& table);

// Starts a new search: entries written from now on are the current ones.
inline void hash_new_generation(HashTable& table) { table.generation = uint8_t(table.generation + 4); }

inline HashBucket* hash_bucket_of(const HashTable& table, HashKey key) {
    return table.buckets + (uint32_t(key) & (table.bucket_count - 1));
}

// Asks the processor to fetch the key's bucket; no effect on results.
// Inline: it runs before every move the search makes.
inline void hash_prefetch(const HashTable& table, HashKey key) {
    if (table.bucket_count != 0) prefetch_address(hash_bucket_of(table, key));
}

HashLookup hash_lookup(HashTable& table, HashKey key);

// Writes one entry at the place hash_lookup returned. Storing MOVE_NONE for
// the same position keeps the move already there.
void save_hash_entry(HashEntry* entry, HashKey key, Value value, HashBound bound, Depth depth,
                     Move move, Value static_eval, uint8_t generation);

// Field readers.
inline Move entry_move(const HashEntry& e) { return Move(e.move16); }
inline Value entry_value(const HashEntry& e) { return Value(e.value16); }
inline Value entry_static_eval(const HashEntry& e) { return Value(e.eval16); }
inline HashBound entry_bound(const HashEntry& e) { return HashBound(e.gen_bound8 & 3); }
inline Depth entry_depth(const HashEntry& e) { return Depth(e.depth8); }
inline uint8_t entry_generation(const HashEntry& e) { return uint8_t(e.gen_bound8 & 0xFC); }
