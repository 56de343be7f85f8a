/*
 * Checks the transposition table from the layout of its entries to its sizing, its storing and
 * replacement, and its release. Most tests own a 1 MB table, which has 16384 buckets of four
 * entries, and build keys with make_key: the upper 32 bits are the signature kept in the entry,
 * the low bits pick the bucket. Where a test needs an exact bucket content it writes the entries
 * directly, then lets hash_store or hash_lookup act on them. Signature 0 marks an empty entry, so
 * tests that need a real hit use nonzero ones. The last test exhausts the address space in a child
 * process, since the refusal ends the process.
 */
#include "search/r4/hash_table.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/r4/scales.h"
#include "tests/r4/hash_support.h"

namespace {

// The fields fill the 16 bytes without padding (4 + 2 + 1 + 1 + 4 x 2), which also lets later
// tests compare entries with memcmp. Four entries make a 64-byte bucket, and the alignment of 64
// keeps each bucket within one block of that size. A new or wider field breaks both.
TEST(R4HashTable, LayoutOfEntriesAndBuckets) {
    EXPECT_EQ(sizeof(HashEntry), 16u);
    EXPECT_EQ(offsetof(HashEntry, key32), 0u);
    EXPECT_EQ(offsetof(HashEntry, move16), 4u);
    EXPECT_EQ(offsetof(HashEntry, bound8), 6u);
    EXPECT_EQ(offsetof(HashEntry, generation8), 7u);
    EXPECT_EQ(offsetof(HashEntry, value16), 8u);
    EXPECT_EQ(offsetof(HashEntry, depth16), 10u);
    EXPECT_EQ(offsetof(HashEntry, eval16), 12u);
    EXPECT_EQ(offsetof(HashEntry, margin16), 14u);
    EXPECT_EQ(sizeof(HashBucket), 64u);
    EXPECT_EQ(alignof(HashBucket), 64u);
}

// A bucket takes 64 bytes, so 1 MB gives 16384 buckets and 65536 entries. The bucket count is
// rounded down to a power of two so that a mask can pick the bucket: 3 MB would hold 49152
// buckets, is cut to 32768 and gives 131072 entries, the same as 2 MB.
TEST(R4HashTable, EntryCountIsFourTimesThePowerOfTwoOfBucketsThatFits) {
    const struct {
        int megabytes;
        uint64_t entries;
    } cases[] = {{1, 65536}, {2, 131072}, {3, 131072}, {32, 2097152}, {33, 2097152}, {63, 2097152},
                 {64, 4194304}, {2048, uint64_t(1) << 27}, {4096, uint64_t(1) << 28},
                 // 8192 MB does not fit a 32-bit product of megabytes and bytes.
                 {8191, uint64_t(1) << 28}, {8192, uint64_t(1) << 29},
                 // Outside the option's range the nearest bound holds.
                 {0, 65536}, {-7, 65536}, {8193, uint64_t(1) << 29}, {1 << 30, uint64_t(1) << 29}};
    for (const auto& c : cases) EXPECT_EQ(hash_entry_count_for(c.megabytes), c.entries) << c.megabytes;
}

TEST(R4HashTable, ResizeAlignsBucketsAndKeepsContentsOnTheSameSize) {
    TestTable t(32);
    // The mask is the entry count less 4, so its two lowest bits are clear and a masked key is the
    // index of the first entry of a bucket.
    EXPECT_EQ(t.table.entry_mask, 2097152u - 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t.table.buckets) % 64, 0u);
    // The buckets start at the first 64-byte boundary in the allocated block, at most 63 bytes in.
    // The block pointer has to be kept apart from the bucket pointer for that reason.
    EXPECT_GE(reinterpret_cast<char*>(t.table.buckets), static_cast<char*>(t.table.block));
    EXPECT_LT(reinterpret_cast<char*>(t.table.buckets), static_cast<char*>(t.table.block) + 64);

    const HashKey key = make_key(0x12345678, 77);
    hash_store(t.table, key, 55, HASH_EXACT, 9, SOME_MOVE, -3, 4);
    HashBucket* const before = t.table.buckets;

    // 33 and 63 MB round down to the entry count of 32 MB, so the resize must leave memory and
    // contents as they are.
    for (int same : {32, 33, 63}) {
        hash_resize(t.table, same);
        EXPECT_EQ(t.table.buckets, before) << same;
        EXPECT_NE(hash_lookup(t.table, key), nullptr) << same;
    }

    // A real change of size drops the contents. Going back to 32 MB does not bring the entry back
    // either.
    hash_resize(t.table, 1);
    EXPECT_EQ(t.table.entry_mask, 65536u - 4);
    EXPECT_EQ(hash_lookup(t.table, key), nullptr);
    hash_resize(t.table, 32);
    EXPECT_EQ(hash_lookup(t.table, key), nullptr);
}

// Sizes 1, 16 and 2 MB in turn cover the first allocation, a growth and a shrink.
TEST(R4HashTable, EveryPageIsResidentRightAfterAResize) { expect_every_page_resident_after_resizes(); }

TEST(R4HashTable, TheLowKeyBitsPickTheBucket) {
    TestTable t(1);
    // Only the bits under the mask count; the two lowest never do.
    EXPECT_EQ(hash_bucket_of(t.table, make_key(1, 12345)), &t.table.buckets[12345]);
    // With 1 MB the mask is 65532. Bucket 12345 starts at entry 49380, and 49383 masked is 49380
    // again.
    EXPECT_EQ(hash_bucket_of(t.table, make_key(1, 12345) | 3), &t.table.buckets[12345]);
    EXPECT_EQ(hash_bucket_of(t.table, make_key(1, 12345) | (HashKey(1) << 16)), &t.table.buckets[12345]);
    // Bucket number 28729 is past the end and wraps: 28729 x 4 = 114916, less 65536 is 49380, so
    // bucket 12345.
    EXPECT_EQ(hash_bucket_of(t.table, make_key(1, 12345 + 16384)), &t.table.buckets[12345]);
}

TEST(R4HashTable, StoreThenLookUpEveryField) {
    TestTable t(1);
    const HashKey key = make_key(0x87654321, 5);
    // Set before the store, so the entry is stamped 8 and the step to 9 below can show whether a
    // look-up restamps it.
    t.table.generation = 8;
    hash_store(t.table, key, -29990, HASH_LOWER_BOUND, -254, SOME_MOVE, 123, -45);

    hash_new_generation(t.table);
    EXPECT_EQ(t.table.generation, 9);
    const HashEntry* const hit = hash_lookup(t.table, key);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, &t.bucket(5)[0]);
    EXPECT_EQ(hit->key32, 0x87654321u);
    EXPECT_EQ(entry_move(*hit), SOME_MOVE);
    EXPECT_EQ(entry_value(*hit), -29990);
    EXPECT_EQ(entry_static_eval(*hit), 123);
    EXPECT_EQ(entry_eval_margin(*hit), -45);
    EXPECT_EQ(entry_depth(*hit), -254);
    EXPECT_EQ(entry_bound(*hit), HASH_LOWER_BOUND);
    // The look-up leaves the age alone.
    EXPECT_EQ(hit->generation8, 8);

    // Same bucket, other upper bits: none.
    EXPECT_EQ(hash_lookup(t.table, make_key(0x87654322, 5)), nullptr);
    // Same upper bits in another bucket: none.
    EXPECT_EQ(hash_lookup(t.table, make_key(0x87654321, 6)), nullptr);
}

TEST(R4HashTable, LookUpSeesEveryEntryOfTheBucket) {
    TestTable t(1);
    HashEntry* const bucket = t.bucket(3);
    // Entries behind an empty one are found too.
    bucket[3].key32 = 0x7777;
    // Written by hand because a store would take the first empty entry and never reach the last
    // one of a bare bucket.
    bucket[3].move16 = uint16_t(OTHER_MOVE);
    const HashEntry* const hit = hash_lookup(t.table, make_key(0x7777, 3));
    EXPECT_EQ(hit, &bucket[3]);
}

// An empty entry has signature 0, so a key whose upper half is 0 gets a hit and not nullptr. What
// it reads there must be harmless: no move, depth 0 and no bound, so the hit claims nothing about
// the position.
TEST(R4HashTable, KeyWithZeroUpperBitsMatchesAnEmptyEntry) {
    TestTable t(1);
    const HashEntry* const hit = hash_lookup(t.table, make_key(0, 9));
    ASSERT_EQ(hit, &t.bucket(9)[0]);
    EXPECT_EQ(entry_move(*hit), MOVE_NONE);
    EXPECT_EQ(entry_depth(*hit), 0);
    EXPECT_EQ(entry_bound(*hit), HASH_NO_BOUND);
}

TEST(R4HashTable, ValuesDepthsAndMarginsKeepTheirSigns) {
    TestTable t(1);
    const struct {
        Value value;
        Value eval;
        Value margin;
        Depth depth;
    } cases[] = {{NO_VALUE, NO_VALUE, NO_VALUE, -254}, {-MATE_VALUE, -5000, 0, 200}, {29999, 0, -32768, -2},
                 {0, 32767, 32767, 0}};
    // Signatures start at 1 to stay clear of the empty mark, and the four cases just fill the four
    // entries of bucket 9, so nothing is replaced.
    uint32_t k = 1;
    for (const auto& c : cases) {
        const HashKey key = make_key(k++, 9);
        hash_store(t.table, key, c.value, HASH_UPPER_BOUND, c.depth, MOVE_NONE, c.eval, c.margin);
        const HashEntry* const e = hash_lookup(t.table, key);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(entry_value(*e), c.value);
        EXPECT_EQ(entry_static_eval(*e), c.eval);
        EXPECT_EQ(entry_eval_margin(*e), c.margin);
        EXPECT_EQ(entry_depth(*e), c.depth);
    }
}

// The generation is a single byte, so 255 is followed by 0. Stepping it needs no allocated memory.
TEST(R4HashTable, GenerationStepsByOneAndWraps) {
    HashTable table;
    table.generation = 254;
    hash_new_generation(table);
    EXPECT_EQ(table.generation, 255);
    hash_new_generation(table);
    EXPECT_EQ(table.generation, 0);
}

// The part of an entry that decides replacement. A key32 of 0 stands for an empty entry.
struct Slot {
    uint32_t key32;
    uint8_t generation;
    HashBound bound;
    int16_t depth;
};

// NEW_KEY is the signature being stored; the other occupied slots use 100 to 103, so it matches
// only where a case puts it on purpose.
constexpr uint8_t NOW = 20, OLD = 19;
constexpr uint32_t NEW_KEY = 999;

// The cases fit a walk from first to last that carries a running choice. An old candidate
// displaces a current choice at any depth; between equals in age only a strictly shallower one
// does; a current candidate never displaces an old choice. In "a current choice and old entries",
// slot 1 (old, depth 40) displaces slot 0 (current, depth 1), slot 2 (41) is deeper and stays, and
// slot 3 (39) takes over, so 3 is chosen.
TEST(R4HashTable, StoreChoosesItsEntry) {
    const struct {
        const char* name;
        Slot slots[4];
        int chosen;
    } cases[] = {
        // An empty entry or the position's own ends the walk, whatever comes after.
        {"the first empty entry", {{100, NOW, HASH_EXACT, 50}, {0, OLD, HASH_NO_BOUND, 0}, {102, OLD, HASH_UPPER_BOUND, -10}, {0, 0, HASH_NO_BOUND, 0}}, 1},
        {"the position's own entry", {{100, OLD, HASH_UPPER_BOUND, 1}, {101, OLD, HASH_UPPER_BOUND, 1}, {NEW_KEY, NOW, HASH_EXACT, 60}, {0, 0, HASH_NO_BOUND, 0}}, 2},
        {"the own entry before a later empty one", {{100, NOW, HASH_EXACT, 9}, {NEW_KEY, NOW, HASH_EXACT, 9}, {0, 0, HASH_NO_BOUND, 0}, {0, 0, HASH_NO_BOUND, 0}}, 1},
        // Full buckets of other positions.
        {"all current: the shallowest", {{100, NOW, HASH_LOWER_BOUND, 5}, {101, NOW, HASH_UPPER_BOUND, 3}, {102, NOW, HASH_LOWER_BOUND, 4}, {103, NOW, HASH_LOWER_BOUND, 6}}, 1},
        {"all current: ties keep the earlier", {{100, NOW, HASH_LOWER_BOUND, 4}, {101, NOW, HASH_UPPER_BOUND, 4}, {102, NOW, HASH_EXACT, 4}, {103, NOW, HASH_LOWER_BOUND, 4}}, 0},
        {"all current: the last is shallowest", {{100, NOW, HASH_LOWER_BOUND, 4}, {101, NOW, HASH_UPPER_BOUND, 6}, {102, NOW, HASH_LOWER_BOUND, 5}, {103, NOW, HASH_LOWER_BOUND, -2}}, 3},
        {"an old entry beats deeper current ones", {{100, NOW, HASH_LOWER_BOUND, 1}, {101, NOW, HASH_LOWER_BOUND, 2}, {102, OLD, HASH_LOWER_BOUND, 30}, {103, NOW, HASH_LOWER_BOUND, 0}}, 2},
        {"old entries: the shallowest", {{100, OLD, HASH_LOWER_BOUND, 7}, {101, OLD, HASH_UPPER_BOUND, 8}, {102, OLD, HASH_LOWER_BOUND, 6}, {103, OLD, HASH_UPPER_BOUND, 6}}, 2},
        // An old exact candidate counts as current.
        {"an old exact entry is kept like a current one", {{100, NOW, HASH_LOWER_BOUND, 5}, {101, OLD, HASH_EXACT, 9}, {102, NOW, HASH_LOWER_BOUND, 6}, {103, NOW, HASH_LOWER_BOUND, 7}}, 0},
        {"a shallower old exact entry still goes", {{100, NOW, HASH_LOWER_BOUND, 5}, {101, OLD, HASH_EXACT, 2}, {102, NOW, HASH_LOWER_BOUND, 6}, {103, NOW, HASH_LOWER_BOUND, 7}}, 1},
        // As the choice, an entry counts by its age alone.
        {"an old exact choice stays old", {{100, OLD, HASH_EXACT, 5}, {101, NOW, HASH_LOWER_BOUND, 1}, {102, OLD, HASH_UPPER_BOUND, 5}, {103, NOW, HASH_UPPER_BOUND, -1}}, 0},
        {"an old exact choice and a shallower old entry", {{100, OLD, HASH_EXACT, 5}, {101, NOW, HASH_LOWER_BOUND, 1}, {102, OLD, HASH_UPPER_BOUND, 4}, {103, OLD, HASH_UPPER_BOUND, 4}}, 2},
        {"a current choice and old entries", {{100, NOW, HASH_LOWER_BOUND, 1}, {101, OLD, HASH_UPPER_BOUND, 40}, {102, OLD, HASH_UPPER_BOUND, 41}, {103, OLD, HASH_UPPER_BOUND, 39}}, 3},
        // Depths compare as signed numbers.
        {"a quiescence entry is shallower", {{100, NOW, HASH_LOWER_BOUND, 0}, {101, NOW, HASH_LOWER_BOUND, -254}, {102, NOW, HASH_LOWER_BOUND, -2}, {103, NOW, HASH_LOWER_BOUND, 100}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestTable t(1);
        t.table.generation = NOW;
        HashEntry* const bucket = t.bucket(42);
        for (int i = 0; i < 4; ++i) {
            bucket[i].key32 = c.slots[i].key32;
            bucket[i].generation8 = c.slots[i].generation;
            bucket[i].bound8 = c.slots[i].bound;
            bucket[i].depth16 = c.slots[i].depth;
            // Each slot gets a move other than the stored one, so the chosen entry shows that its
            // move was really overwritten.
            bucket[i].move16 = uint16_t(OTHER_MOVE);
        }
        // The snapshot lets the loop below prove that the three entries not chosen keep every
        // byte.
        HashEntry before[4];
        std::memcpy(before, bucket, sizeof before);

        hash_store(t.table, make_key(NEW_KEY, 42), 77, HASH_UPPER_BOUND, 12, SOME_MOVE, 5, 6);
        for (int i = 0; i < 4; ++i) {
            if (i == c.chosen) {
                EXPECT_EQ(bucket[i].key32, NEW_KEY);
                EXPECT_EQ(entry_move(bucket[i]), SOME_MOVE);
                EXPECT_EQ(bucket[i].generation8, NOW);
                EXPECT_EQ(entry_depth(bucket[i]), 12);
            } else {
                EXPECT_EQ(std::memcmp(&bucket[i], &before[i], sizeof(HashEntry)), 0) << "entry " << i << " changed";
            }
        }
    }
}

// A search result without a move must not erase a move already known for the position, while
// value, bound, depth and margin are still renewed. The pointer e stays usable across the next
// store because the same key is rewritten in place.
TEST(R4HashTable, StoringNoMoveKeepsTheMoveOfTheSamePosition) {
    TestTable t(1);
    const HashKey key = make_key(0x0102, 0);
    hash_store(t.table, key, 10, HASH_LOWER_BOUND, 4, SOME_MOVE, 7, 1);
    hash_store(t.table, key, 20, HASH_UPPER_BOUND, 5, MOVE_NONE, 8, 2);
    const HashEntry* e = hash_lookup(t.table, key);
    ASSERT_EQ(e, &t.bucket(0)[0]);
    EXPECT_EQ(entry_move(*e), SOME_MOVE);
    EXPECT_EQ(entry_value(*e), 20);
    EXPECT_EQ(entry_bound(*e), HASH_UPPER_BOUND);
    EXPECT_EQ(entry_eval_margin(*e), 2);

    hash_store(t.table, key, 20, HASH_UPPER_BOUND, 5, OTHER_MOVE, 8, 2);
    EXPECT_EQ(entry_move(*e), OTHER_MOVE);

    // An entry replaced for another position takes the new (absent) move.
    for (int i = 1; i < 4; ++i) hash_store(t.table, make_key(0x0200 + i, 0), 0, HASH_EXACT, 30, SOME_MOVE, 0, 0);
    // All four entries are now old. Entry 0 has depth 5 and the others depth 30, so the new
    // position takes entry 0, which held OTHER_MOVE.
    t.table.generation = 1;
    hash_store(t.table, make_key(0x0300, 0), 30, HASH_LOWER_BOUND, 6, MOVE_NONE, 9, 3);
    EXPECT_EQ(t.bucket(0)[0].key32, 0x0300u);
    EXPECT_EQ(entry_move(t.bucket(0)[0]), MOVE_NONE);
}

TEST(R4HashTable, ClearEmptiesEveryEntry) {
    TestTable t(1);
    // The first two buckets and the last of the 16384 are filled, so a clear that stops short at
    // the end is noticed.
    for (uint32_t b : {0u, 1u, 16383u})
        for (uint32_t k = 1; k <= 4; ++k) hash_store(t.table, make_key(k, b), 1, HASH_EXACT, 1, SOME_MOVE, 1, 1);
    hash_clear(t.table);
    const HashBucket zero{};
    for (uint32_t b = 0; b < (t.table.entry_mask + 4) / 4; ++b)
        ASSERT_EQ(std::memcmp(&t.table.buckets[b], &zero, sizeof zero), 0) << b;
}

// Uses a bare HashTable, which frees nothing by itself, hence the final release. Releasing and
// clearing must accept a table without memory, and a released table can be sized again.
TEST(R4HashTable, ReleaseEmptiesTheTable) {
    HashTable table;
    hash_release(table);  // nothing to release
    hash_resize(table, 2);
    ASSERT_NE(table.buckets, nullptr);
    hash_release(table);
    EXPECT_EQ(table.buckets, nullptr);
    EXPECT_EQ(table.block, nullptr);
    hash_clear(table);  // an empty table clears nothing
    hash_resize(table, 1);
    EXPECT_EQ(table.entry_mask, 65536u - 4);
    hash_release(table);
}

// The sanitizers reserve far more address space than any limit that would
// refuse the table, so the refusal is shown in the plain builds only.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
void resize_with_little_memory() {
    // 4 GiB, half of what the table asks for. The hard limit is lowered too and the cap holds for
    // the whole process, so this may run only in the death test's child.
    const rlim_t limit = rlim_t(1) << 32;
    const rlimit space{limit, limit};
    setrlimit(RLIMIT_AS, &space);
    HashTable table;
    hash_resize(table, 8192);
}

// With the address space limited, "Hash" 8192 (8 GB) cannot be had: the
// process ends with the allocation message and exit code 1.
TEST(R4HashTableDeathTest, RefusedAllocationEndsTheProcess) {
    // The threadsafe style runs the test binary afresh for the child instead of going on from a
    // plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // If the resize returned, the test would fail, as it would on an abort by signal: only a
    // normal exit with code 1 and the message on stderr passes.
    EXPECT_EXIT(resize_with_little_memory(), testing::ExitedWithCode(1),
                "Failed to allocate 8192MB for transposition table\\.");
}
#endif

}  // namespace
