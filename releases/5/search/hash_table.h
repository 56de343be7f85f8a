// The transposition table of release 5: per position key the best move, a
// bounded value, the depth in half plies and the static evaluation, shared
// by every search thread without locks. Four 16-byte entries fill a
// 64-byte bucket, and buckets start on 64-byte boundaries so a look-up
// touches one cache line. The size comes as a 64-bit number of megabytes.
//
// Concurrency: threads probe and store without locks, so a reader may see an
// entry half written by another thread. That is accepted: the 32-bit key
// check and the search's legality test of a stored move keep a mixed entry
// from doing harm, and a wrong value only costs search quality. The
// generation refresh of a look-up is such a plain write too.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "protocol/output.h"
#include "search/hash_bound.h"

struct HashEntry {
    uint32_t key32;       // bits 32-63 of the position key; 0 marks a free entry
    uint16_t move16;      // best or refuting move, MOVE_NONE when none
    uint8_t bound8;       // HashBound
    uint8_t generation8;  // generation of the search that wrote or last found it
    int16_t value16;      // value, mate scores relative to this position
    int16_t depth16;      // depth in half plies
    int16_t eval16;       // static evaluation
    uint16_t spare16;     // carries nothing; a store leaves it alone
};
static_assert(sizeof(HashEntry) == 16, "a table entry is 16 bytes");

constexpr int HASH_BUCKET_ENTRIES = 4;

struct alignas(64) HashBucket {
    HashEntry entries[HASH_BUCKET_ENTRIES];
};
static_assert(sizeof(HashBucket) == 64, "a bucket is 64 bytes");

// The largest size "Hash" offers; the 32-bit entry mask has room for four
// times as many buckets.
constexpr uint64_t HASH_MAX_MEGABYTES = 16384;

struct HashTable {
    uint32_t mask = 0;             // number of entries minus 4; 0 before the first resize
    HashEntry* entries = nullptr;  // first 64-byte boundary inside block
    void* block = nullptr;         // the mapping the entries live in, released at the next resize
    uint8_t generation = 0;        // raised by 1 per search, wraps at 256
};

// The table of the process, sized from "Hash" at start-up; its memory is
// released at exit.
extern HashTable transposition_table;

// The number of buckets for `megabytes`: the largest power of two not above
// megabytes x 16384 (the 64-byte buckets of that many megabytes). Sizes
// outside 1..HASH_MAX_MEGABYTES count as the nearest end of that range.
uint64_t hash_bucket_count_for(uint64_t megabytes);

// Sizes the table. A size with the same mask keeps the table and its
// contents; another one starts empty. A failed allocation writes "Failed to
// allocate <megabytes>MB for transposition table." and ends the process
// with exit code 1.
void hash_resize(HashTable& table, uint64_t megabytes);

// Zeroes every entry ("Clear Hash", the benchmark).
void hash_clear(HashTable& table);

// Frees the table's memory; the table is empty afterwards.
void hash_release(HashTable& table);

// Starts a new search: entries written or found from now on are current.
inline void hash_new_generation(HashTable& table) { table.generation = uint8_t(table.generation + 1); }

// The first of the four entries of a key's bucket (the mask has its two
// low bits clear).
inline HashEntry* hash_bucket_entries(const HashTable& table, HashKey key) {
    return table.entries + (uint32_t(key) & table.mask);
}

// Asks the processor to fetch the key's bucket; no effect on results.
inline void hash_prefetch(const HashTable& table, HashKey key) {
    if (table.entries != nullptr) prefetch_address(hash_bucket_entries(table, key));
}

// The entry of the position, or nullptr. A found entry takes the table's
// current generation, so the replacement rule treats it as this search's.
HashEntry* hash_lookup(HashTable& table, HashKey key);

// Writes one entry for the position: its own entry or a free one, else the
// one the replacement rule picks (an older search's entry that is not exact
// before any other, the shallowest among equals, the earliest on a tie).
// Storing MOVE_NONE keeps the move of the position's own entry.
void hash_store(HashTable& table, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                Value static_eval);

// Field readers.
inline Move entry_move(const HashEntry& e) { return Move(e.move16); }
inline Value entry_value(const HashEntry& e) { return Value(e.value16); }
inline Value entry_static_eval(const HashEntry& e) { return Value(e.eval16); }
inline HashBound entry_bound(const HashEntry& e) { return HashBound(e.bound8); }
inline Depth entry_depth(const HashEntry& e) { return Depth(e.depth16); }
inline uint8_t entry_generation(const HashEntry& e) { return e.generation8; }
