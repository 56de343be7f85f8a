#include "search/r4/split.h"

#include "search/r4/threads.h"

bool split_chain_cut_off(const SearchThread* thread) {
    for (const SplitRecord* record = thread->active_split.load(std::memory_order_relaxed); record;
         record = record->parent)
        if (record->cut_off.load(std::memory_order_relaxed)) return true;
    return false;
}
