#include "search/table_memory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <thread>

#include <sys/mman.h>

#include "protocol/output.h"

namespace {

constexpr std::size_t HUGE_PAGE_BYTES = std::size_t(2) << 20;
// One write in each small page backs the whole of it.
constexpr std::size_t SMALL_PAGE_BYTES = 4096;
// A thread of its own pays for itself from about this much memory on: the
// system backs 2 MB pages at some hundreds of microseconds each when it
// has free memory at hand and at several milliseconds when it must first
// compact, while starting a thread costs some tens of microseconds.
constexpr std::size_t BYTES_PER_FILL_THREAD = std::size_t(8) << 20;
// Beyond this many threads the fill gains nothing here (the memory's
// bandwidth and the system's page bookkeeping are the limit) and only takes
// processors from whoever else runs on the machine.
constexpr unsigned MAX_FILL_THREADS = 8;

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
    // Only a hint: nothing depends on whether the kernel grants it. It must
    // come before the first write, which is when the kernel picks the page
    // size of each range.
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

}  // namespace

unsigned page_fill_threads(std::size_t bytes) {
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t wanted = std::max<std::size_t>(1, bytes / BYTES_PER_FILL_THREAD);
    return unsigned(std::min<std::size_t>({wanted, processors, MAX_FILL_THREADS}));
}

void make_pages_resident(void* block, std::size_t bytes) {
    char* const start = static_cast<char*>(block);
    // The threads take whole 2 MB stretches in turn, so no two of them
    // fault on the same huge page and a slow stretch holds up no other.
    const std::size_t stretches = (bytes + HUGE_PAGE_BYTES - 1) / HUGE_PAGE_BYTES;
    std::atomic<std::size_t> next_stretch{0};
    auto fill = [&] {
        for (std::size_t s; (s = next_stretch.fetch_add(1, std::memory_order_relaxed)) < stretches;) {
            const std::size_t end = std::min(bytes, (s + 1) * HUGE_PAGE_BYTES);
            // The block reads zero already; the write only makes the page
            // the block's own. Volatile so that it is not dropped.
            for (std::size_t at = s * HUGE_PAGE_BYTES; at < end; at += SMALL_PAGE_BYTES)
                *static_cast<volatile char*>(start + at) = 0;
        }
    };

    std::thread helpers[MAX_FILL_THREADS - 1];
    unsigned started = 0;
    for (unsigned wanted = page_fill_threads(bytes) - 1; started < wanted; ++started) {
        try {
            helpers[started] = std::thread(fill);
        } catch (const std::exception&) {
            // No room for another thread (its stack, its start record): the
            // stretches it would have taken are left to the threads running.
            break;
        }
    }
    fill();
    for (unsigned i = 0; i < started; ++i) helpers[i].join();
}

void* allocate_hash_block(std::size_t bytes, int megabytes) {
    // A size the address space cannot hold is refused like any other.
    void* const block = bytes > SIZE_MAX - 2 * HUGE_PAGE_BYTES ? nullptr : map_table_block(mapped_bytes(bytes));
    if (block == nullptr)
        fatal_exit("Failed to allocate " + std::to_string(megabytes) + "MB for transposition table.");
    make_pages_resident(block, bytes);
    return block;
}

void release_hash_block(void* block, std::size_t bytes) {
    if (block != nullptr) munmap(block, mapped_bytes(bytes));
}
