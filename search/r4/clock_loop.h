// The clock thread's loop of release 4, over a release's clock type (its
// period, its check lock and the ThreadCore parts), for every release whose
// clock thread checks the limits as release 4's does.
#pragma once

#include <climits>
#include <mutex>

#include "search/r4/search_driver.h"
#include "search/sync.h"

// Waits for the period (without limit while it is 0, and never past the
// search's maximum time) and then checks the search's limits, until told
// to exit.
template <class Clock>
void run_clock_loop(Clock& clock) {
    while (!clock.exit_requested.load()) {
        clock.lock.lock();
        if (!clock.exit_requested.load()) {
            int wait = clock.period.load();
            if (wait != 0) {
                // The budget and the start time are the search's only while
                // the period is set, tested under check_lock as below.
                std::lock_guard<Lock> guard(clock.check_lock);
                if (clock.period.load() != 0) wait = clock_wait_ms(wait, search_elapsed_ms());
            }
            timed_wait(clock.wake_event, clock.lock, wait != 0 ? wait : INT_MAX);
        }
        clock.lock.unlock();
        if (clock.period.load() != 0) {
            // Tested again under check_lock: once the search has set the
            // period back to 0 and passed through this lock, no check of it
            // is left to halt the next search.
            std::lock_guard<Lock> guard(clock.check_lock);
            if (clock.period.load() != 0) check_clock();
        }
    }
}
