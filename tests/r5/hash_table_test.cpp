// Release 5's transposition table: sizes from 64-bit megabytes, a resize
// that keeps an unchanged mask, look-ups that refresh the generation, and
// the replacement rule among four occupied entries.
#include <gtest/gtest.h>

#include <cstdint>

#include "search/hash_table.h"
#include "tests/resident_pages.h"

namespace {

// Keys of one bucket: the low half picks the bucket, the high half is the
// stored check.
HashKey bucket_key(uint32_t check, uint32_t low = 0x1234) { return (HashKey(check) << 32) | low; }

class R5HashTable : public ::testing::Test {
protected:
    HashTable table;
    void TearDown() override { hash_release(table); }
    HashEntry* bucket(HashKey key) { return hash_bucket_entries(table, key); }
};

TEST_F(R5HashTable, BucketCounts) {
    const struct {
        uint64_t megabytes;
        uint64_t buckets;
    } cases[] = {
        {1, 16384},       {2, 32768},       {3, 32768},    {32, 524288},
        {48, 524288},     {63, 524288},     {64, 1048576}, {1000, 8388608},
        {16384, 1 << 28},
        // Outside the option's range the nearest end counts.
        {0, 16384},       {16385, 1 << 28}, {uint64_t(1) << 40, 1 << 28},
    };
    for (const auto& c : cases) EXPECT_EQ(hash_bucket_count_for(c.megabytes), c.buckets) << c.megabytes;
}

TEST_F(R5HashTable, SizingAndTheKeptMask) {
    hash_resize(table, 1);
    EXPECT_EQ(table.mask, 65536u - 4);
    ASSERT_NE(table.entries, nullptr);
    // Every page is there before the first search writes to it (and before
    // the reads below, which would map the zero page).
    EXPECT_EQ(absent_pages(table.entries, 65536 * sizeof(HashEntry)), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(table.entries) % 64, 0u);
    for (uint32_t i = 0; i < 65536; ++i) ASSERT_EQ(table.entries[i].key32, 0u) << i;

    hash_resize(table, 32);
    EXPECT_EQ(table.mask, 4u * 524288 - 4);
    EXPECT_EQ(absent_pages(table.entries, 4 * 524288 * sizeof(HashEntry)), 0u);
    hash_store(table, bucket_key(77), 55, HASH_EXACT, 12, Move(0x1C4), 30);
    const HashEntry* const kept = table.entries;

    // 48 MB gives 32 MB's buckets: the table and its contents stay.
    hash_resize(table, 48);
    EXPECT_EQ(table.entries, kept);
    EXPECT_EQ(table.mask, 4u * 524288 - 4);
    const HashEntry* e = hash_lookup(table, bucket_key(77));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(entry_value(*e), 55);

    // Another size starts empty.
    hash_resize(table, 1);
    EXPECT_EQ(table.mask, 65536u - 4);
    EXPECT_EQ(hash_lookup(table, bucket_key(77)), nullptr);

    hash_store(table, bucket_key(78), 1, HASH_LOWER_BOUND, 2, MOVE_NONE, 3);
    hash_clear(table);
    EXPECT_EQ(hash_lookup(table, bucket_key(78)), nullptr);
    EXPECT_EQ(table.mask, 65536u - 4);
}

TEST_F(R5HashTable, StoreAndLookup) {
    hash_resize(table, 1);
    const HashKey key = bucket_key(0xABCDEF01, 0x55555);
    hash_store(table, key, -321, HASH_UPPER_BOUND, 14, Move(0x2D5), -40);
    HashEntry* e = hash_lookup(table, key);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e, &bucket(key)[0]);
    EXPECT_EQ(e->key32, 0xABCDEF01u);
    EXPECT_EQ(entry_move(*e), Move(0x2D5));
    EXPECT_EQ(entry_value(*e), -321);
    EXPECT_EQ(entry_bound(*e), HASH_UPPER_BOUND);
    EXPECT_EQ(entry_depth(*e), 14);
    EXPECT_EQ(entry_static_eval(*e), -40);
    // The same low half with another check is another position.
    EXPECT_EQ(hash_lookup(table, bucket_key(0xABCDEF02, 0x55555)), nullptr);

    // A store without a move keeps the move and replaces everything else;
    // the spare bytes are left as they are.
    e->spare16 = 0xBEEF;
    hash_new_generation(table);
    hash_store(table, key, 77, HASH_LOWER_BOUND, -2, MOVE_NONE, 9);
    EXPECT_EQ(entry_move(*e), Move(0x2D5));
    EXPECT_EQ(entry_value(*e), 77);
    EXPECT_EQ(entry_bound(*e), HASH_LOWER_BOUND);
    EXPECT_EQ(entry_depth(*e), -2);
    EXPECT_EQ(entry_static_eval(*e), 9);
    EXPECT_EQ(entry_generation(*e), 1);
    EXPECT_EQ(e->spare16, 0xBEEF);
    hash_store(table, key, 77, HASH_LOWER_BOUND, -2, Move(0x111), 9);
    EXPECT_EQ(entry_move(*e), Move(0x111));
}

// An entry found in this search counts as this search's for the
// replacement rule afterwards.
TEST_F(R5HashTable, LookupRefreshesTheGeneration) {
    hash_resize(table, 1);
    for (uint32_t check = 1; check <= 4; ++check) hash_store(table, bucket_key(check), 0, HASH_UPPER_BOUND, 10, MOVE_NONE, 0);
    hash_new_generation(table);
    hash_new_generation(table);
    // The first entry, found now, is kept; the next old one goes.
    ASSERT_NE(hash_lookup(table, bucket_key(1)), nullptr);
    EXPECT_EQ(entry_generation(bucket(bucket_key(1))[0]), table.generation);
    hash_store(table, bucket_key(5), 0, HASH_UPPER_BOUND, 10, MOVE_NONE, 0);
    EXPECT_EQ(bucket(bucket_key(5))[0].key32, 1u);
    EXPECT_EQ(bucket(bucket_key(5))[1].key32, 5u);
}

TEST_F(R5HashTable, ReplacementAmongFourOccupiedEntries) {
    struct Slot {
        bool current;  // written in this search
        bool exact;
        int depth;
    };
    struct Case {
        const char* why;
        Slot slots[4];
        int victim;
    } cases[] = {
        {"all current: the shallowest", {{true, false, 10}, {true, false, 8}, {true, false, 12}, {true, false, 6}}, 3},
        {"an older one before current ones", {{true, false, 10}, {true, false, 4}, {false, false, 10}, {true, false, 1}}, 2},
        {"an old exact one counts as current", {{true, false, 10}, {true, false, 10}, {false, true, 12}, {false, false, 10}}, 3},
        // The rule weighs each entry against the victim chosen so far: an old
        // exact entry shallower than a current victim becomes the victim, and
        // an old entry after it is no better by age.
        {"an old exact shallower one stays", {{true, false, 10}, {true, false, 10}, {false, true, 2}, {false, false, 10}}, 2},
        {"among old ones the shallowest, the earliest on a tie", {{false, false, 5}, {false, false, 3}, {false, false, 3}, {false, false, 7}}, 1},
        {"only current and old exact ones: the shallowest", {{true, false, 4}, {false, true, 20}, {true, false, 2}, {true, false, 9}}, 2},
        {"all old and exact: the first", {{false, true, 9}, {false, true, 9}, {false, true, 3}, {false, true, 4}}, 0},
        {"equal terms keep the first", {{false, false, 6}, {false, false, 6}, {false, false, 6}, {false, false, 6}}, 0},
    };
    hash_resize(table, 1);
    for (const Case& c : cases) {
        hash_clear(table);
        table.generation = 7;
        HashEntry* entries = bucket(bucket_key(1));
        for (int i = 0; i < 4; ++i) {
            entries[i].key32 = uint32_t(i + 1);
            entries[i].generation8 = c.slots[i].current ? 7 : 6;
            entries[i].bound8 = c.slots[i].exact ? HASH_EXACT : HASH_LOWER_BOUND;
            entries[i].depth16 = int16_t(c.slots[i].depth);
        }
        hash_store(table, bucket_key(99), 1, HASH_EXACT, 1, MOVE_NONE, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(entries[i].key32, i == c.victim ? 99u : uint32_t(i + 1)) << c.why << ", entry " << i;
    }
}

}  // namespace
