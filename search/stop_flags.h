// The stop flags of a search: written and read by every thread without a
// lock; a reader sees a change at its next test, so relaxed order is enough.
#pragma once

#include <atomic>

// `halt` is read at every node by every thread: it is kept on a cache line
// of its own, away from the root board whose counters the main thread writes
// at every node, and away from the flags that the root rewrites at every
// root move or iteration and that only the clock thread reads.
struct alignas(128) StopFlags {
    std::atomic<bool> halt{false};              // the search must stop now
    std::atomic<bool> halt_on_ponderhit{false}; // done while pondering: "ponderhit" halts
    alignas(64) std::atomic<bool> first_root_move{false};  // the root is on its first move
    std::atomic<bool> root_failed_low{false};   // a root search of this search failed low
    std::atomic<bool> iteration_done{false};    // a whole iteration has been searched and reported
};

extern StopFlags stop_flags;

// Relaxed accessors; the flags never order other memory.
inline bool flag_is_set(const std::atomic<bool>& flag) { return flag.load(std::memory_order_relaxed); }
inline void set_flag(std::atomic<bool>& flag, bool value) { flag.store(value, std::memory_order_relaxed); }

inline void clear_stop_flags(StopFlags& flags) {
    set_flag(flags.halt_on_ponderhit, false);
    set_flag(flags.first_root_move, false);
    set_flag(flags.halt, false);
    set_flag(flags.root_failed_low, false);
    set_flag(flags.iteration_done, false);
}
