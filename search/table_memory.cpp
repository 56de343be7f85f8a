#include "search/table_memory.h"

#include <cstdint>
#include <string>

#include <sys/mman.h>

#include "protocol/output.h"

namespace {

constexpr std::size_t HUGE_PAGE_BYTES = std::size_t(2) << 20;

std::size_t mapped_bytes(std::size_t bytes) { return (bytes + HUGE_PAGE_BYTES - 1) & ~(HUGE_PAGE_BYTES - 1); }

// A zero-filled block of `bytes` (a multiple of 2 MB) on a 2 MB boundary, or
// nullptr.
void* map_table_block(std::size_t bytes) {
    void* const raw =
        mmap(nullptr, bytes + HUGE_PAGE_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + HUGE_PAGE_BYTES - 1) & ~uintptr_t(HUGE_PAGE_BYTES - 1);
    // Give back the unaligned head and the tail beyond the block.
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t tail = aligned + bytes, end = start + bytes + HUGE_PAGE_BYTES;
    if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
    void* const block = reinterpret_cast<void*>(aligned);
    // Only a hint: nothing depends on whether the kernel grants it.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

}  // namespace

void* allocate_hash_block(std::size_t bytes, int megabytes) {
    // A size the address space cannot hold is refused like any other.
    void* const block = bytes > SIZE_MAX - 2 * HUGE_PAGE_BYTES ? nullptr : map_table_block(mapped_bytes(bytes));
    if (block == nullptr)
        fatal_exit("Failed to allocate " + std::to_string(megabytes) + "MB for transposition table.");
    return block;
}

void release_hash_block(void* block, std::size_t bytes) {
    if (block != nullptr) munmap(block, mapped_bytes(bytes));
}
