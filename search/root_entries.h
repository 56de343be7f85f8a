// Sorting and finding root entries, for every release's RootEntry (a record
// with a `score` and a `line` that begins with the root move).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/types.h"

// Stable sort of entries [first, last) by descending score: equal scores
// keep their order.
template <class Entry>
void sort_root_entries(std::vector<Entry>& entries, std::size_t first, std::size_t last) {
    last = std::min(last, entries.size());
    if (first >= last) return;
    std::stable_sort(entries.begin() + std::ptrdiff_t(first), entries.begin() + std::ptrdiff_t(last),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
}

// Index of the entry whose line begins with `move`, or -1.
template <class Entry>
int find_root_entry(const std::vector<Entry>& entries, Move move) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].line.empty() && entries[i].line[0] == move) return int(i);
    return -1;
}
