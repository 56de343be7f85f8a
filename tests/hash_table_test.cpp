/*
 * Checks how the transposition table sizes and places its memory, finds an entry or picks one to
 * overwrite, packs its fields and clears itself. A typical case calls hash_lookup, which goes to
 * the bucket named by the key's low bits and returns an entry, then save_hash_entry, which writes
 * through that pointer; a second lookup shows what was kept. The table's generation links the two:
 * it is stamped into saved entries, renewed on a hit and weighed when a full bucket must give up a
 * slot. The last case needs a child process, because it cuts its own address space and ends by
 * exiting.
 */
#include "core/scales.h"
#include "search/hash_table.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>

#include "tests/owned_table.h"
#include "tests/resident_pages.h"

namespace {

// A key with the given top 16 bits in the given bucket.
constexpr HashKey make_key(uint16_t key16, uint32_t bucket) { return (HashKey(key16) << 48) | bucket; }

// A table the test owns and frees.
using TestTable = OwnedTable<HashTable>;

// Two different moves, so a test can tell a kept move from an overwritten one.
constexpr Move SOME_MOVE = make_move_word(SQ_E2, SQ_E4);
constexpr Move OTHER_MOVE = make_move_word(SQ_G1, SQ_F3);

// Three entries of 10 bytes take 30, and the bucket is filled up to 32, so two buckets fit exactly
// in a 64-byte block.
TEST(HashTable, LayoutOfEntriesAndBuckets) {
    EXPECT_EQ(sizeof(HashEntry), 10u);
    EXPECT_EQ(sizeof(HashBucket), 32u);
    EXPECT_EQ(offsetof(HashBucket, entries[1]), 10u);
    EXPECT_EQ(offsetof(HashBucket, entries[2]), 20u);
}

// A megabyte holds 2^20 / 32 = 32768 buckets, and the count is rounded down to a power of two. For
// example, 3 MB would hold 98304 buckets and gets 65536.
TEST(HashTable, BucketCountIsThePowerOfTwoThatFits) {
    const struct {
        int megabytes;
        uint32_t buckets;
    } cases[] = {{1, 32768}, {2, 65536}, {3, 65536}, {16, 524288}, {17, 524288}, {31, 524288},
                 {32, 1048576}, {1024, 1u << 25}, {2048, 1u << 26}};
    for (const auto& c : cases) EXPECT_EQ(hash_bucket_count_for(c.megabytes), c.buckets) << c.megabytes;
}

TEST(HashTable, ResizeAlignsBucketsAndKeepsContentsOnTheSameCount) {
    TestTable t(16);
    EXPECT_EQ(t.table.bucket_count, 524288u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t.table.buckets) % 64, 0u);
    // The buckets start at the first 64-byte boundary inside the allocated block, so they lie 0 to
    // 63 bytes after its start.
    EXPECT_GE(reinterpret_cast<char*>(t.table.buckets), static_cast<char*>(t.table.block));
    EXPECT_LT(reinterpret_cast<char*>(t.table.buckets), static_cast<char*>(t.table.block) + 64);

    const HashKey key = make_key(0x1234, 77);
    save_hash_entry(hash_lookup(t.table, key).entry, key, 55, HASH_EXACT, 9, SOME_MOVE, -3, t.table.generation);
    HashBucket* const before = t.table.buckets;

    // These sizes all round down to 524288 buckets, so the resize must leave both the memory and
    // the stored entry alone.
    for (int same : {16, 17, 31}) {
        hash_resize(t.table, same);
        EXPECT_EQ(t.table.buckets, before) << same;
        EXPECT_TRUE(hash_lookup(t.table, key).found) << same;
    }

    // A different count drops the contents, and going back to 16 MB does not bring them back.
    hash_resize(t.table, 1);
    EXPECT_EQ(t.table.bucket_count, 32768u);
    EXPECT_FALSE(hash_lookup(t.table, key).found);
    hash_resize(t.table, 16);
    EXPECT_FALSE(hash_lookup(t.table, key).found);
}

// The table's memory is there before the first search writes to it: every
// page of the buckets is resident right after a resize, before anything has
// read them, at the first size and at a changed one.
TEST(HashTable, EveryPageIsResidentRightAfterAResize) {
    TestTable t(1);
    // Captures the table by reference, because a resize can change both the bucket pointer and the
    // count; each call must measure the current memory.
    const auto absent = [&t] { return absent_pages(t.table.buckets, std::size_t(t.table.bucket_count) * sizeof(HashBucket)); };
    EXPECT_EQ(absent(), 0u);
    for (int megabytes : {16, 2}) {
        hash_resize(t.table, megabytes);
        EXPECT_EQ(absent(), 0u) << megabytes;
    }
}

TEST(HashTable, EmptyTableReturnsTheFirstEntryOfTheBucket) {
    TestTable t(1);
    // 12345 is below the 32768 buckets of a 1 MB table, so it is the bucket index unchanged. The
    // extra bits set further down start at bit 20, above the 15 index bits.
    const HashKey key = make_key(0xBEEF, 12345);
    const HashLookup result = hash_lookup(t.table, key);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.entry, &t.bucket(12345)[0]);
    // The bucket comes from the low bits only.
    EXPECT_EQ(hash_bucket_of(t.table, key | (HashKey(0xABCD) << 20)), &t.table.buckets[12345]);
}

TEST(HashTable, StoreThenProbeRefreshesTheAge) {
    TestTable t(1);
    const HashKey key = make_key(0x4321, 5);
    t.table.generation = 8;
    save_hash_entry(hash_lookup(t.table, key).entry, key, -31990, HASH_LOWER_BOUND, -1, SOME_MOVE, 123, 8);

    // Generations advance by four, here from 8 to 12, which leaves the low two bits of the shared
    // byte for the bound.
    hash_new_generation(t.table);
    EXPECT_EQ(t.table.generation, 12);
    const HashLookup hit = hash_lookup(t.table, key);
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.entry->key16, 0x4321);
    EXPECT_EQ(entry_move(*hit.entry), SOME_MOVE);
    EXPECT_EQ(entry_value(*hit.entry), -31990);
    EXPECT_EQ(entry_static_eval(*hit.entry), 123);
    EXPECT_EQ(entry_depth(*hit.entry), -1);
    EXPECT_EQ(entry_bound(*hit.entry), HASH_LOWER_BOUND);
    // The entry was saved with generation 8, so 12 can only come from the lookup that hit it.
    EXPECT_EQ(entry_generation(*hit.entry), 12);

    // Same bucket, other top bits: not found.
    EXPECT_FALSE(hash_lookup(t.table, make_key(0x4322, 5)).found);
}

TEST(HashTable, ValuesAndDepthsKeepTheirSigns) {
    TestTable t(1);
    const struct {
        Value value;
        Value eval;
        Depth depth;
    } cases[] = {{NO_VALUE, NO_VALUE, HASH_DEPTH_NONE}, {-MATE_VALUE, -5000, 127}, {31999, 0, -128}, {0, 32767, 0}};
    // Each case is a new position in bucket 9. The bucket has three entries, so the fourth case
    // must reuse a slot.
    uint16_t k = 1;
    for (const auto& c : cases) {
        const HashKey key = make_key(k++, 9);
        HashEntry* e = hash_lookup(t.table, key).entry;
        save_hash_entry(e, key, c.value, HASH_UPPER_BOUND, c.depth, MOVE_NONE, c.eval, 0);
        EXPECT_EQ(entry_value(*e), c.value);
        EXPECT_EQ(entry_static_eval(*e), c.eval);
        EXPECT_EQ(entry_depth(*e), c.depth);
    }
}

// 252 + 4 is 256, which wraps to 0 in eight bits. No memory is needed, as only the counter
// changes.
TEST(HashTable, WrapsGenerationAtTwoHundredFiftySix) {
    HashTable table;
    table.generation = 252;
    hash_new_generation(table);
    EXPECT_EQ(table.generation, 0);
}

TEST(HashTable, LookupStopsAtTheFirstEmptyEntry) {
    TestTable t(1);
    HashEntry* bucket = t.bucket(3);
    // Only the key is set, which would be enough to match if the search went past entry 0.
    bucket[1].key16 = 0x7777;  // behind an empty entry 0
    const HashLookup result = hash_lookup(t.table, make_key(0x7777, 3));
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.entry, &bucket[0]);
}

TEST(HashTable, ReplacementPrefersOldThenShallowEntries) {
    // One generation apart and both multiples of four, so a bound can be combined with either
    // without disturbing it.
    constexpr uint8_t NOW = 20, OLD = 16;
    struct Slot {
        uint8_t generation;
        HashBound bound;
        int8_t depth;
    };
    const struct {
        const char* name;
        Slot slots[3];
        // Index of the slot the lookup must offer. In the last case the current entry at depth 1
        // loses to the old one at depth 40, since age outweighs depth; the old one at depth 41 is
        // deeper still, so the answer stays 1.
        int replaced;
    } cases[] = {
        {"all current: the shallowest", {{NOW, HASH_LOWER_BOUND, 5}, {NOW, HASH_UPPER_BOUND, 3}, {NOW, HASH_LOWER_BOUND, 4}}, 1},
        {"all current: ties keep the earlier", {{NOW, HASH_LOWER_BOUND, 4}, {NOW, HASH_UPPER_BOUND, 4}, {NOW, HASH_EXACT, 4}}, 0},
        {"all current: last is shallowest", {{NOW, HASH_LOWER_BOUND, 4}, {NOW, HASH_UPPER_BOUND, 6}, {NOW, HASH_LOWER_BOUND, -1}}, 2},
        {"an old entry beats deeper current ones", {{NOW, HASH_LOWER_BOUND, 1}, {OLD, HASH_LOWER_BOUND, 30}, {NOW, HASH_LOWER_BOUND, 2}}, 1},
        {"old entries: the shallowest", {{OLD, HASH_LOWER_BOUND, 7}, {OLD, HASH_UPPER_BOUND, 8}, {OLD, HASH_LOWER_BOUND, 6}}, 2},
        {"old exact candidate counts as current", {{NOW, HASH_LOWER_BOUND, 5}, {OLD, HASH_EXACT, 9}, {NOW, HASH_LOWER_BOUND, 6}}, 0},
        {"old exact candidate, shallower", {{NOW, HASH_LOWER_BOUND, 5}, {OLD, HASH_EXACT, 2}, {NOW, HASH_LOWER_BOUND, 6}}, 1},
        // As a choice, an old exact entry is old: a current shallower
        // candidate does not displace it, and an old one does only when shallower.
        {"old exact choice stays old", {{OLD, HASH_EXACT, 5}, {NOW, HASH_LOWER_BOUND, 1}, {OLD, HASH_UPPER_BOUND, 5}}, 0},
        {"old exact choice, shallower old candidate", {{OLD, HASH_EXACT, 5}, {NOW, HASH_LOWER_BOUND, 1}, {OLD, HASH_UPPER_BOUND, 4}}, 2},
        {"current choice, old candidate", {{NOW, HASH_LOWER_BOUND, 1}, {OLD, HASH_UPPER_BOUND, 40}, {OLD, HASH_UPPER_BOUND, 41}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestTable t(1);
        t.table.generation = NOW;
        HashEntry* bucket = t.bucket(42);
        // Fields are written directly to get exact mixes of age, bound and depth. Keys 100 to 102
        // are neither zero nor 999, so the lookup finds no match and no empty slot and has to
        // choose a victim.
        for (int i = 0; i < 3; ++i) {
            bucket[i].key16 = uint16_t(100 + i);
            bucket[i].gen_bound8 = uint8_t(c.slots[i].generation | c.slots[i].bound);
            bucket[i].depth8 = c.slots[i].depth;
        }
        const HashLookup result = hash_lookup(t.table, make_key(999, 42));
        EXPECT_FALSE(result.found);
        EXPECT_EQ(result.entry - bucket, c.replaced);
    }
}

TEST(HashTable, StoringNoMoveKeepsTheMoveOfTheSamePosition) {
    HashEntry e{};
    const HashKey key = make_key(0x0102, 0);
    save_hash_entry(&e, key, 10, HASH_LOWER_BOUND, 4, SOME_MOVE, 7, 4);
    // Same position without a move: value, bound and generation are replaced while the earlier
    // move survives.
    save_hash_entry(&e, key, 20, HASH_UPPER_BOUND, 5, MOVE_NONE, 8, 8);
    EXPECT_EQ(entry_move(e), SOME_MOVE);
    EXPECT_EQ(entry_value(e), 20);
    EXPECT_EQ(e.gen_bound8, 8 | HASH_UPPER_BOUND);

    save_hash_entry(&e, key, 20, HASH_UPPER_BOUND, 5, OTHER_MOVE, 8, 8);
    EXPECT_EQ(entry_move(e), OTHER_MOVE);

    // Another position clears the move even without a new one.
    save_hash_entry(&e, make_key(0x0103, 0), 30, HASH_EXACT, 6, MOVE_NONE, 9, 8);
    EXPECT_EQ(entry_move(e), MOVE_NONE);
    EXPECT_EQ(e.key16, 0x0103);
}

TEST(HashTable, ClearEmptiesEveryBucket) {
    TestTable t(1);
    // The first, second and last bucket of a 1 MB table.
    for (uint32_t b : {0u, 1u, 32767u}) {
        const HashKey key = make_key(0x55, b);
        save_hash_entry(hash_lookup(t.table, key).entry, key, 1, HASH_EXACT, 1, SOME_MOVE, 1, 0);
    }
    hash_clear(t.table);
    const HashBucket zero{};
    // Compares all 32 bytes, including those beyond the three entries. ASSERT stops at the first
    // bad bucket instead of reporting thousands.
    for (uint32_t b = 0; b < t.table.bucket_count; ++b)
        ASSERT_EQ(std::memcmp(&t.table.buckets[b], &zero, sizeof zero), 0) << b;
}

TEST(HashTable, BoundContainment) {
    // An exact score serves as either bound, while a one-sided bound serves only its own side.
    EXPECT_TRUE(bound_contains(HASH_EXACT, HASH_LOWER_BOUND));
    EXPECT_TRUE(bound_contains(HASH_EXACT, HASH_UPPER_BOUND));
    EXPECT_TRUE(bound_contains(HASH_LOWER_BOUND, HASH_LOWER_BOUND));
    EXPECT_FALSE(bound_contains(HASH_LOWER_BOUND, HASH_UPPER_BOUND));
    EXPECT_FALSE(bound_contains(HASH_UPPER_BOUND, HASH_LOWER_BOUND));
    EXPECT_FALSE(bound_contains(HASH_NO_BOUND, HASH_UPPER_BOUND));
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Too little address space for a 2 GB table.
void resize_with_little_memory() {
    // 2^30 bytes is 1 GB, half of what the resize below asks for. The limit holds for the whole
    // process, so this must run only in the death test's child.
    const rlim_t limit = rlim_t(1) << 30;
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_AS, &r);
    HashTable table;
    hash_resize(table, 2048);
}

TEST(HashTableDeathTest, FailedAllocationEndsTheProcess) {
    // This style starts the test binary afresh for the child instead of continuing from a plain
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only if the child exits with code 1 and its error output matches; returning normally
    // from the resize would fail the test.
    EXPECT_EXIT(resize_with_little_memory(), testing::ExitedWithCode(1),
                "Failed to allocate 2048MB for transposition table\\.");
}
#endif

}  // namespace
