// What release 3's search driver takes from its release, in place of
// release 4's rules: no aspiration window around known wins and mates, a
// failed window widened from its own bounds, "Use Sleeping Threads", the
// search log with the iteration's last root value, an early-stop test that
// only clears what it set on the root frame, no "info nodes" line, and
// " ponder " only with a second move.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/r4/scales.h"
#include "core/types.h"
#include "protocol/coordinate_text.h"
#include "search/r4/driver_steps.h"
#include "search/r4/search_state.h"

// Release 4's DriverSteps serve.
struct DriverRules : DriverSteps {
    static constexpr const char* SLEEPING_OPTION = "Use Sleeping Threads";
    static constexpr bool RESTORES_ROOT_FRAME = false;
    static constexpr bool NODES_LINE = false;

    static constexpr Value ASPIRATION_DELTA = 16;
    // Root scores beyond this are known wins or mates.
    static constexpr Value WINDOW_SCORE_LIMIT = KNOWN_WIN_VALUE - 1;

    // From depth 5 on a window around the line's previous score unless that
    // is a known win or mate; else the whole range (delta kept).
    static void open_window(Value previous, int depth, Value& alpha, Value& beta, Value& delta) {
        if (depth >= 5 && std::abs(previous) <= WINDOW_SCORE_LIMIT) {
            alpha = previous - ASPIRATION_DELTA;
            beta = previous + ASPIRATION_DELTA;
            delta = ASPIRATION_DELTA;
        } else {
            alpha = -INFINITE_VALUE;
            beta = INFINITE_VALUE;
        }
    }
    // A known win or mate opens the whole range; otherwise the failed bound
    // moves out by delta. Returns true on a fail low.
    static bool widen_window(Value best_value, Value& alpha, Value& beta, Value& delta) {
        if (std::abs(best_value) > WINDOW_SCORE_LIMIT) {
            alpha = -INFINITE_VALUE;
            beta = INFINITE_VALUE;
            return false;
        }
        const bool failed_low = best_value < beta;
        if (failed_low)
            alpha = std::max(alpha - delta, -INFINITE_VALUE);
        else
            beta = std::min(beta + delta, INFINITE_VALUE);
        delta += delta / 2;
        return failed_low;
    }

    // The search log shows the best line with the iteration's last root
    // value.
    static const RootEntry& logged_entry(Move) { return root_entries[0]; }
    static Value logged_value(const RootEntry&, Value best_value) { return best_value; }

    // " ponder " only when the best line has a second move.
    static std::string bestmove_text(const RootEntry& best, bool chess960) {
        std::string text = "bestmove " + move_text(best.line[0], chess960);
        if (best.line.size() > 1 && best.line[0] != MOVE_NONE && best.line[1] != MOVE_NONE)
            text += " ponder " + move_text(best.line[1], chess960);
        return text;
    }
};
