// A transposition table of release 4's form that a test owns, and keys
// that land in a bucket of the test's choosing: the table tests of the
// releases that keep release 4's entries use them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "core/types.h"
#include "search/r4/hash_table.h"
#include "tests/owned_table.h"
#include "tests/resident_pages.h"

// A key with the given upper 32 bits whose first entry is entry 4 * bucket.
constexpr HashKey make_key(uint32_t key32, uint32_t bucket) { return (HashKey(key32) << 32) | (bucket << 2); }

// A table the test owns and frees.
using TestTable = OwnedTable<HashTable>;

// The pages of a sized table's entries that are not resident; look before
// anything reads the table.
inline std::size_t absent_table_pages(const HashTable& table) {
    return absent_pages(table.buckets, std::size_t(hash_entry_count(table)) * sizeof(HashEntry));
}

// The table's memory is there before the first search writes to it: every
// page is resident right after the first resize and after a change of size.
inline void expect_every_page_resident_after_resizes() {
    TestTable t(1);
    EXPECT_EQ(absent_table_pages(t.table), 0u);
    for (int megabytes : {16, 2}) {
        hash_resize(t.table, megabytes);
        EXPECT_EQ(absent_table_pages(t.table), 0u) << megabytes;
    }
}

constexpr Move SOME_MOVE = make_move_word(SQ_E2, SQ_E4);
constexpr Move OTHER_MOVE = make_move_word(SQ_G1, SQ_F3);
