// Memory for the transposition table: one zero-filled mapping on a 2 MB
// boundary, rounded up to whole 2 MB pages, so that every byte of it can
// live in transparent huge pages. Probes land anywhere in the table, and
// small pages would cost an address-translation miss on nearly every one.
#pragma once

#include <cstddef>

// A zero-filled block of at least `bytes` on a 2 MB boundary. When the
// system refuses it, writes "Failed to allocate <megabytes>MB for
// transposition table." to standard error and ends the process with exit
// code 1. The pages are handed out lazily, so even a large table costs
// nothing until the search touches it.
void* allocate_hash_block(std::size_t bytes, int megabytes);

// Gives back a block from allocate_hash_block of the same `bytes`.
void release_hash_block(void* block, std::size_t bytes);
