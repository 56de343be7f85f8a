// A transposition table a test owns and frees, for the table tests of every
// release (each with its own HashTable and bucket layout).
#pragma once

#include <cstdint>

template <class Table>
struct OwnedTable {
    Table table;
    explicit OwnedTable(int megabytes) { hash_resize(table, megabytes); }
    ~OwnedTable() { hash_release(table); }
    OwnedTable(const OwnedTable&) = delete;
    OwnedTable& operator=(const OwnedTable&) = delete;
    auto* bucket(uint32_t index) { return table.buckets[index].entries; }
};
