// The colour to move at the root, which chooses between the two
// king-danger tables of the releases that weigh the kings by it.
#pragma once

#include <atomic>

#include "core/types.h"

// The colour to move at the root of the current search: the search start
// sets it, and "eval" while no search runs. Read by every search thread's
// king safety; atomic so that a write from the command loop is never a
// torn or undefined read.
extern std::atomic<Color> root_color;

// A report made on this thread may weigh the kings for a colour of its own
// (its side to move) without writing root_color under a running search;
// COLOR_NB while none is made.
inline constinit thread_local Color report_root_color = COLOR_NB;

// The colour whose king the own king-danger table weighs in the
// evaluations of this thread.
inline Color evaluation_root_color() {
    const Color c = report_root_color;
    return c != COLOR_NB ? c : root_color.load(std::memory_order_relaxed);
}

// Weighs the kings for a colour of its own in the evaluations of this
// thread while it lives (a report weighs them for its side to move).
class ReportRootColor {
public:
    explicit ReportRootColor(Color c) { report_root_color = c; }
    ~ReportRootColor() { report_root_color = COLOR_NB; }
    ReportRootColor(const ReportRootColor&) = delete;
    ReportRootColor& operator=(const ReportRootColor&) = delete;
};
