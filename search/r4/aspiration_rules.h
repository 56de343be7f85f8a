// Release 4's aspiration window and search-log line: from depth 5 on a
// window of 16 around each principal line's previous score, widened from
// the value found when it fails; the log shows the line of the weakened
// pick once there is one, with that line's score. Release 4's DriverRules
// and those of the releases that deepen the same way derive from
// AspirationRules.
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/r4/scales.h"
#include "core/types.h"
#include "search/r4/search_state.h"

struct AspirationRules {
    static constexpr Value ASPIRATION_DELTA = 16;

    // The window of a principal line: from depth 5 on around its previous
    // score, else the window left by the line before.
    static void open_window(Value previous, int depth, Value& alpha, Value& beta, Value& delta) {
        if (depth < 5) return;
        delta = ASPIRATION_DELTA;
        alpha = std::max(previous - ASPIRATION_DELTA, -INFINITE_VALUE);
        beta = std::min(previous + ASPIRATION_DELTA, INFINITE_VALUE);
    }
    // A failed window widens from the value found. Returns true on a fail
    // low.
    static bool widen_window(Value best_value, Value& alpha, Value& beta, Value& delta) {
        const bool failed_low = best_value <= alpha;
        if (failed_low)
            alpha = std::max(best_value - delta, -INFINITE_VALUE);
        else
            beta = std::min(best_value + delta, INFINITE_VALUE);
        delta += delta / 2;
        return failed_low;
    }

    // The search log shows the line of the weakened pick once there is one.
    static const RootEntry& logged_entry(Move picked_move) {
        const int logged = picked_move != MOVE_NONE ? find_root_entry(root_entries, picked_move) : 0;
        return root_entries[std::size_t(std::max(logged, 0))];
    }
    static Value logged_value(const RootEntry& entry, Value) { return entry.score; }
};
