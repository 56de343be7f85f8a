// The planning steps every release's time allocation shares: the horizon of
// moves planned ahead, the share ratio of one move, and the strictest plan
// over every distance to the next time control, never more than the clock
// holds less one answer's reserve. The releases differ in how they weigh a
// move and in the reserves they keep.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Moves planned ahead: "movestogo" when given, at most `most`. A count below
// 1 is nonsense from the GUI: plan as if none was given rather than spend
// the whole clock on this move.
inline int planning_horizon(int moves_to_go, int most) { return moves_to_go > 0 ? std::min(moves_to_go, most) : most; }

// The part of the time this move gets, weighing `this_move` against
// `other_moves`. The first ratio weights this move `ratio` times against
// the others; the second lets it take a `steal` share of the other moves'
// time on top of its own. The smaller one wins. A move with nothing to
// weigh it against keeps all the time.
inline double share_ratio(double this_move, double other_moves, double ratio, double steal) {
    if (this_move + other_moves == 0.0) return 1.0;
    const double first = ratio * this_move / (ratio * this_move + other_moves);
    const double second = (this_move + steal * other_moves) / (this_move + other_moves);
    return std::min(first, second);
}

// A time left for shares that take int milliseconds: a longer one plans as
// the longest they take.
inline int share_time_ms(int64_t left) { return int(std::min<int64_t>(left, std::numeric_limits<int32_t>::max())); }

struct TimePlan {
    int64_t optimum;
    int64_t maximum;
};

// The most one move may take: the clock less the reserve one answer keeps
// for its way back to the interface, never below 0. The increment does not
// count: it comes only once the move has arrived.
inline int64_t payable_time(int64_t remaining, int64_t answer_reserve) {
    return std::max<int64_t>(remaining - answer_reserve, 0);
}

// Both times start at `start` and become the smallest plan over horizons of
// 1 to `horizon` moves: a short one guards against a sudden control, a long
// one spends the increments wisely. For n moves the time left is the clock
// plus n - 1 increments minus reserve(n), never below 0, and each plan is
// `minimum` plus the share of it. Pondering gives the optimum a quarter
// more, never above the maximum. Neither time is ever more than the clock
// can pay (payable_time with `answer_reserve`): the minimum thinking time
// and the start are floors of the plan, and a floor above the clock loses
// every long game on a nearly empty clock on time. 64-bit arithmetic
// throughout: clock words from the interface may be anything, and the sums
// must not overflow. The shares get the time left in 64 bits: a large clock
// with large increments leaves more than 32 bits hold over a long horizon.
template <class Reserve, class ShareOptimum, class ShareMaximum>
TimePlan plan_over_horizons(int64_t start, int64_t remaining, int64_t increment, int horizon, int64_t minimum,
                            bool ponder, int64_t answer_reserve, Reserve reserve, ShareOptimum share_optimum,
                            ShareMaximum share_maximum) {
    int64_t optimum = start, maximum = start;
    for (int n = 1; n <= horizon; ++n) {
        const int64_t left = std::max<int64_t>(remaining + increment * (n - 1) - reserve(n), 0);

        optimum = std::min<int64_t>(optimum, minimum + share_optimum(left, n));
        maximum = std::min<int64_t>(maximum, minimum + share_maximum(left, n));
    }

    // Time the opponent spends thinking is time this move gains back.
    if (ponder) optimum += optimum / 4;

    const int64_t payable = payable_time(remaining, answer_reserve);
    return {std::min({optimum, maximum, payable}), std::min(maximum, payable)};
}
