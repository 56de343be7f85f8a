// What release 4's node and quiescence searches (search/r4/search.cpp) take
// from their release: the reduction, futility and move-count tables, the
// cut-node flag and the counter moves in the reductions and the ordering,
// and the order of a few steps. A release that searches as release 4 does
// with other rules shadows this header with its own SearchRules; every
// member is inlined into the search. The steps release 3 keeps as well are
// SearchSteps (search/r4/search_steps.h), the counter moves and cut-node
// flag CounterMoveRules (search/r4/counter_move_rules.h).
#pragma once

#include <algorithm>

#include "core/board.h"
#include "core/types.h"
#include "search/r4/counter_move_rules.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"
#include "search/r4/search_steps.h"

struct SearchRules : SearchSteps, CounterMoveRules {
    // The frame's current move and the frames ahead are reset after the
    // mate-distance bounds (a node that returns there keeps them).
    static constexpr bool RESETS_BEFORE_MATE_BOUNDS = false;
    // Probe-cut also inside a singular test.
    static constexpr bool PROBCUT_IN_SINGULAR_TEST = true;
    // Internal deepening only out of check.
    static constexpr bool PV_DEEPENING_IN_CHECK = false;
    // A node whose moves were all pruned keeps minus infinite.
    static constexpr bool PRUNED_LOOP_SCORES_ALPHA = false;

    static Value futility_margin(Depth depth, int move_count) {
        if (depth >= 14) return 2 * INFINITE_VALUE;
        return FutilityMarginTable[std::max(depth, 1)][std::min(move_count, 63)];
    }
    static int reduction(bool pv, bool improving, Depth depth, int move_count) {
        return reduction_of(pv, improving, depth, move_count);
    }
    // A cut node reduces a ply more, a counter move a ply less.
    static int late_move_reduction(const Board&, bool pv, bool improving, bool cut_node, Depth depth, int move_count,
                                   Move m, const MoveHints& hints) {
        int r = reduction_of(pv, improving, depth, move_count);
        if (!pv && cut_node) r += 2;
        if (m == hints.counter_moves[0] || m == hints.counter_moves[1]) r = std::max(r - 2, 0);
        return r;
    }
    static bool move_count_prunes(Depth depth, int move_count, bool improving) {
        return depth < MOVE_COUNT_DEPTHS && move_count >= MoveCountTable[improving][depth];
    }

    // Only checks, castlings and passed-pawn pushes are dangerous.
    static bool capture_is_dangerous(const Board&, Move, bool) { return false; }
    // Quiescence prunes futile captures whatever material is left, by the
    // exchange value at every depth.
    static bool quiesce_futility_allowed(const Board&) { return true; }
    static bool exchange_futility_at(Depth) { return true; }
};
