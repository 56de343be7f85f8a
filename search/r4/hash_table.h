// The transposition table of release 4: per position key the best move, a
// bounded value, the depth in half plies, the static evaluation and the
// evaluation margin that came with it, shared by every search thread
// without locks. Four 16-byte entries fill a 64-byte bucket, and buckets
// start on 64-byte boundaries so a look-up touches one cache line.
//
// Concurrency: threads probe and store without locks, so a reader may see an
// entry half written by another thread. That is accepted: the 32-bit key
// check and the search's legality test of a stored move keep a mixed entry
// from doing harm, and a wrong value only costs search quality.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "protocol/output.h"
#include "search/hash_bound.h"

struct HashEntry {
    uint32_t key32;      // bits 32-63 of the position key; 0 marks an empty entry
    uint16_t move16;     // best or refuting move, MOVE_NONE when none
    uint8_t bound8;      // HashBound
    uint8_t generation8; // generation of the search that wrote it
    int16_t value16;     // value, mate scores relative to this position
    int16_t depth16;     // depth in half plies
    int16_t eval16;      // static evaluation
    int16_t margin16;    // evaluation margin that came with the static evaluation
};
static_assert(sizeof(HashEntry) == 16, "a table entry is 16 bytes");

constexpr int HASH_BUCKET_ENTRIES = 4;

struct alignas(64) HashBucket {
    HashEntry entries[HASH_BUCKET_ENTRIES];
};
static_assert(sizeof(HashBucket) == 64, "a bucket is 64 bytes");

constexpr int HASH_MAX_MEGABYTES = 8192;

struct HashTable {
    uint32_t entry_mask = 0;       // number of entries minus 4; 0 before the first resize
    HashBucket* buckets = nullptr; // first 64-byte boundary inside block
    void* block = nullptr;         // the memory the buckets live in, when the release's hash_memory.cpp keeps it apart
    uint8_t generation = 0;        // raised by 1 per search, wraps at 256
};

// The table of the process, sized from "Hash" at start-up; its memory is
// released at exit.
extern HashTable transposition_table;

// Number of entries for `megabytes` (clamped to 1..8192): four times the
// largest power of two of buckets that fits.
uint64_t hash_entry_count_for(int megabytes);

// The number of entries of a sized table.
inline uint64_t hash_entry_count(const HashTable& table) { return uint64_t(table.entry_mask) + HASH_BUCKET_ENTRIES; }

// Sizes the table. The same size keeps the contents; another one starts
// empty. A failed allocation ends the process with exit code 1. Each
// release's hash_memory.cpp defines it, with hash_release.
void hash_resize(HashTable& table, int megabytes);

// Zeroes every entry ("Clear Hash", the benchmark).
void hash_clear(HashTable& table);

// Frees the table's memory; the table is empty afterwards.
void hash_release(HashTable& table);

// Starts a new search: entries written from now on are the current ones.
inline void hash_new_generation(HashTable& table) { table.generation = uint8_t(table.generation + 1); }

inline HashBucket* hash_bucket_of(const HashTable& table, HashKey key) {
    // entry_mask has its two low bits clear, so this is the first entry of a bucket.
    return table.buckets + ((uint32_t(key) & table.entry_mask) >> 2);
}

// Asks the processor to fetch the key's bucket; no effect on results.
inline void hash_prefetch(const HashTable& table, HashKey key) {
    if (table.buckets != nullptr) prefetch_address(hash_bucket_of(table, key));
}

// The entry of the position, or nullptr. Changes nothing: refreshing the age
// of a found entry is the search's business.
HashEntry* hash_lookup(const HashTable& table, HashKey key);

// Writes one entry for the position: its own entry, an empty one, or the one
// the replacement rule picks. Storing MOVE_NONE keeps the position's move.
void hash_store(HashTable& table, HashKey key, Value value, HashBound bound, Depth depth, Move move,
                Value static_eval, Value eval_margin);

// The entry a store for `key` writes: the position's own entry or the first
// empty one; otherwise an entry of an older search that is not exact before
// one of this search, and among equals the shallower one (on equal terms the
// earlier entry). When the store brings no move, `move` becomes the move of
// the position's own entry.
inline HashEntry& hash_store_victim(const HashTable& table, HashKey key, Move& move) {
    HashEntry* const entries = hash_bucket_of(table, key)->entries;
    const uint32_t key32 = uint32_t(key >> 32);
    const uint8_t generation = table.generation;
    HashEntry* choice = &entries[0];
    for (int i = 0; i < HASH_BUCKET_ENTRIES; ++i) {
        HashEntry& e = entries[i];
        if (e.key32 == 0 || e.key32 == key32) {
            if (move == MOVE_NONE) move = Move(e.move16);
            return e;
        }
        const int c1 = choice->generation8 == generation ? 2 : 0;
        const int c2 = e.generation8 == generation || e.bound8 == HASH_EXACT ? -2 : 0;
        const int c3 = e.depth16 < choice->depth16 ? 1 : 0;
        if (c1 + c2 + c3 > 0) choice = &e;
    }
    return *choice;
}

// Writes a stored position into the entry the replacement rule chose; the
// evaluation margin is the caller's (releases without one leave it alone).
inline void write_stored_entry(HashEntry& entry, const HashTable& table, HashKey key, Value value, HashBound bound,
                               Depth depth, Move move, Value static_eval) {
    entry.key32 = uint32_t(key >> 32);
    entry.move16 = uint16_t(move);
    entry.bound8 = uint8_t(bound);
    entry.generation8 = table.generation;
    entry.value16 = int16_t(value);
    entry.depth16 = int16_t(depth);
    entry.eval16 = int16_t(static_eval);
}

// Field readers.
inline Move entry_move(const HashEntry& e) { return Move(e.move16); }
inline Value entry_value(const HashEntry& e) { return Value(e.value16); }
inline Value entry_static_eval(const HashEntry& e) { return Value(e.eval16); }
inline Value entry_eval_margin(const HashEntry& e) { return Value(e.margin16); }
inline HashBound entry_bound(const HashEntry& e) { return HashBound(e.bound8); }
inline Depth entry_depth(const HashEntry& e) { return Depth(e.depth16); }

// An entry that cuts the search off becomes one of this search's; like every
// write to the shared table, it is made without a lock.
inline void refresh_entry_generation(HashEntry* entry) { entry->generation8 = transposition_table.generation; }
