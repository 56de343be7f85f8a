// The transposition table's memory: the block comes zero-filled with every
// page already resident, so the first search does not pay for backing it,
// and the fill goes on in the calling thread when no helper can be started.
#include "search/table_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

#include "tests/address_space_cap.h"
#include "tests/resident_pages.h"

namespace {

constexpr std::size_t MB = std::size_t(1) << 20;

// A zero-filled mapping of the test's own on a 2 MB boundary that nothing
// has touched yet: what the table's block is before its fill.
struct UntouchedBlock {
    std::size_t bytes;
    void* raw;
    char* start;
    explicit UntouchedBlock(std::size_t size)
        : bytes(size), raw(mmap(nullptr, size + 2 * MB, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)),
          start(raw == MAP_FAILED ? nullptr
                                  : reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + 2 * MB - 1) &
                                                            ~uintptr_t(2 * MB - 1))) {
        if (start != nullptr) madvise(start, bytes, MADV_HUGEPAGE);
    }
    ~UntouchedBlock() {
        if (raw != MAP_FAILED) munmap(raw, bytes + 2 * MB);
    }
    UntouchedBlock(const UntouchedBlock&) = delete;
    UntouchedBlock& operator=(const UntouchedBlock&) = delete;
};

bool all_zero(const void* block, std::size_t bytes) {
    const char* const bytes_of = static_cast<const char*>(block);
    for (std::size_t i = 0; i < bytes; ++i)
        if (bytes_of[i] != 0) return false;
    return true;
}

TEST(TableMemory, AnAllocatedBlockIsAlignedZeroAndResident) {
    // The tables' own sizes (a power of two of buckets and the room to align
    // them) and sizes that end inside a small page or a huge one.
    const std::size_t sizes[] = {MB + 63, 16 * MB + 63, 4096, 100, 3 * MB + 5};
    for (std::size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        void* const block = allocate_hash_block(bytes, int(bytes / MB));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (2 * MB), 0u);
        // Before anything reads it: a read maps the zero page, which counts too.
        EXPECT_EQ(absent_pages(block, bytes), 0u);
        EXPECT_TRUE(all_zero(block, bytes));
        release_hash_block(block, bytes);
    }
}

TEST(TableMemory, TheFillBacksEveryPageOfAnUntouchedBlock) {
    for (std::size_t bytes : {MB, 32 * MB + 4096 + 1}) {
        SCOPED_TRACE(bytes);
        UntouchedBlock block(bytes);
        ASSERT_NE(block.start, nullptr);
        // Unfilled, the block has no page: the first search would pay for each.
        std::vector<unsigned char> residency;
        const std::size_t absent = absent_pages(block.start, bytes, residency);
        EXPECT_EQ(absent, residency.size());
        make_pages_resident(block.start, bytes);
        EXPECT_EQ(absent_pages(block.start, bytes), 0u);
        EXPECT_TRUE(all_zero(block.start, bytes));
    }
}

TEST(TableMemory, ThreadsForTheFill) {
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    // A small table is filled by the calling thread alone.
    EXPECT_EQ(page_fill_threads(0), 1u);
    EXPECT_EQ(page_fill_threads(MB + 63), 1u);
    // A large one by several, never more than the machine has processors.
    unsigned before = 1;
    for (std::size_t megabytes : {16, 64, 1024, 8192}) {
        const unsigned threads = page_fill_threads(megabytes * MB + 63);
        EXPECT_GE(threads, before) << megabytes;
        EXPECT_LE(threads, processors) << megabytes;
        before = threads;
    }
    if (processors > 1) {
        EXPECT_GT(page_fill_threads(1024 * MB), 1u);
    }
}

// With no room for a thread's stack, every helper start fails: the calling
// thread fills the whole block and the program goes on.
TEST(TableMemory, WithoutHelperThreadsTheCallerFillsTheBlock) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    constexpr std::size_t BYTES = 64 * MB;
    if (page_fill_threads(BYTES) < 2) GTEST_SKIP() << "one processor: the fill starts no helper";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto fill_without_threads = [] {
        UntouchedBlock block(BYTES);
        std::vector<unsigned char> residency;
        residency.reserve(BYTES / 4096 + 1);
        if (block.start == nullptr) std::_Exit(3);
        cap_address_space_at_current_use();
        // The cap must really refuse a thread, or this shows nothing.
        try {
            std::thread([] {}).join();
            std::fprintf(stderr, "a thread still starts\n");
            std::_Exit(2);
        } catch (const std::exception&) {
        }
        make_pages_resident(block.start, BYTES);
        const std::size_t absent = absent_pages(block.start, BYTES, residency);
        std::fprintf(stderr, "filled alone, %zu pages absent\n", absent);
        std::_Exit(absent == 0 ? 0 : 4);
    };
    EXPECT_EXIT(fill_without_threads(), testing::ExitedWithCode(0), "filled alone, 0 pages absent");
#endif
}

}  // namespace
