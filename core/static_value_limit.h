// How far a static value may reach in a release's value scale. Each scale
// header keeps its own STATIC_VALUE_LIMIT, and each release's evaluation
// holds what it hands to the search inside it.
//
// An evaluation with an absurd surplus of material (nine queens, or known
// win plus material against a lone king) can pass the infinite value; the
// root then fails high above the full window for ever, and the table's
// 16-bit fields wrap. Inside the window the limit must also leave room for
// what the search adds to a static value (and to the evaluation margin
// beside it, where the release has one) in a value it keeps without
// searching: quiescence futility counts the futility margin of 128 and the
// piece a capture takes, a queen at most, 2686 in all; move-loop futility a
// depth margin of at most 1428 and the gain learnt for the move, which is
// the swing of the evaluation one quiet move made (never above 2100 over
// the benchmarks); release 6 after a null move counts the tempo twice (34).
// Such a value is kept only below the window, but a window in the mate
// range would read it as a mate. Two queens below the mate bound leave room
// for each of these, and leave known wins with a few queens untouched.
#pragma once

#include <algorithm>

#include "core/types.h"

constexpr Value STATIC_VALUE_HEADROOM = 2 * QUEEN_VALUE_EG;

// The largest static value of a scale whose mate scores start at mate_bound.
constexpr Value static_value_limit(Value mate_bound) { return mate_bound - 1 - STATIC_VALUE_HEADROOM; }

// A static value held inside plus and minus limit.
constexpr Value bounded_static_value(Value v, Value limit) { return std::clamp(v, -limit, limit); }

// The same with the evaluation margin that the search adds to the value:
// the margin is cut so that the two together stay inside the limit too.
constexpr Value bounded_static_value(Value v, Value& margin, Value limit) {
    const Value bounded = bounded_static_value(v, limit);
    margin = std::min(margin, limit - bounded);
    return bounded;
}
