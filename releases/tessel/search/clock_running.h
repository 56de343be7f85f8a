// The clock thread of quarnel-tessel runs while a search deepens: it wakes
// every CLOCK_CHECK_MS milliseconds and checks the limits, whatever the
// limits are, and waits without a limit otherwise. Release 4's clock loop
// serves: a period other than 0 is the running flag.
#pragma once

#include <atomic>
#include <mutex>

#include "search/r4/threads.h"

constexpr int CLOCK_CHECK_MS = 5;

inline bool clock_running(const ClockThread& clock) { return clock.period.load() != 0; }

// The search starts: the clock wakes at once and then every CLOCK_CHECK_MS.
inline void start_clock(ClockThread& clock) {
    clock.period.store(CLOCK_CHECK_MS);
    wake_thread(&clock);
}

// The search has ended: the clock goes back to waiting without a limit.
// Returns once a limit check of this search that may still run is over, so
// that it cannot halt the next search.
inline void stop_clock(ClockThread& clock) {
    clock.period.store(0);
    std::lock_guard<Lock> quiet(clock.check_lock);
}
