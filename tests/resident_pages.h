// Which pages of a range of memory the process holds, as mincore(2) tells
// it: for the tests that a table's memory is there before the first search.
//
// mincore answers per small page. A range backed by a transparent huge page
// reads as resident in all of its small pages once any byte of it has been
// touched, so only "every page resident" is a robust expectation: a count of
// resident pages after a partial touch depends on the backing. A read of a
// fresh page also counts, as it maps the shared zero page: look before
// anything reads the range.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The number of pages of [start, start + bytes) that are not resident;
// `residency` holds the answer per page afterwards (reserve it beforehand
// where no allocation may happen). Every page counts as absent when the
// system cannot answer.
inline std::size_t absent_pages(const void* start, std::size_t bytes, std::vector<unsigned char>& residency) {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(page - 1);
    const std::size_t length = reinterpret_cast<uintptr_t>(start) + bytes - first;
    residency.assign((length + page - 1) / page, 0);
    if (mincore(reinterpret_cast<void*>(first), length, residency.data()) != 0) return residency.size();
    return std::size_t(std::count_if(residency.begin(), residency.end(), [](unsigned char r) { return (r & 1) == 0; }));
}

inline std::size_t absent_pages(const void* start, std::size_t bytes) {
    std::vector<unsigned char> residency;
    return absent_pages(start, bytes, residency);
}
