// Memory for the transposition table: one zero-filled mapping on a 2 MB
// boundary, rounded up to whole 2 MB pages, so that every byte of it can
// live in transparent huge pages. Probes land anywhere in the table, and
// small pages would cost an address-translation miss on nearly every one.
#pragma once

#include <cstddef>

// A zero-filled block of at least `bytes` on a 2 MB boundary, every page of
// it resident when this returns. When the system refuses the mapping,
// writes "Failed to allocate <megabytes>MB for transposition table." to
// standard error and ends the process with exit code 1.
//
// The pages are taken here and not at the search's first write: the system
// zeroes (and, with memory fragmented, first compacts) each 2 MB page it
// hands out, which can cost milliseconds a page, so a lazily backed table
// of a gigabyte eats most of the first second of search.
void* allocate_hash_block(std::size_t bytes, int megabytes);

// Gives back a block from allocate_hash_block of the same `bytes`.
void release_hash_block(void* block, std::size_t bytes);

// How many threads (the caller included) make_pages_resident uses for a
// block of `bytes`: the calling thread alone for a small block, more for a
// large one, never more than the machine's processors.
unsigned page_fill_threads(std::size_t bytes);

// Writes a zero into every page of [block, block + bytes), `block` being
// on a 2 MB boundary and its contents zero, so that the system backs the
// whole range now. Threads that the system refuses to start are done
// without: the calling thread then fills their share.
void make_pages_resident(void* block, std::size_t bytes);
