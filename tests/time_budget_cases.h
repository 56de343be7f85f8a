// Shared pieces of the time-budget tests of the releases: search limits of
// a game under a clock, the record of a budget case, and a table of time
// shares checked against a release's two share functions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "core/types.h"

// The side `us` has `time` ms and `increment` ms per move with
// `moves_to_go` moves to the next control; the other side's words hold
// values a budget must never read. For the limits records with per-colour
// time and increment words and a moves-to-go word.
template <class Limits>
Limits clock_limits(Color us, int32_t time, int32_t increment, int32_t moves_to_go) {
    Limits limits;
    limits.time[us] = time;
    limits.time[~us] = 777777;
    limits.increment[us] = increment;
    limits.increment[~us] = 99999;
    limits.moves_to_go = moves_to_go;
    return limits;
}

// The budget of one move for the side `us` under a clock (see
// clock_limits) at game ply `ply` with the release's time options.
template <class Options>
struct BudgetCase {
    const char* name;
    Color us;
    int32_t time, increment, moves_to_go;
    int ply;
    Options options;
    int32_t optimum, maximum;
};

// The optimum and maximum share of `time` for one move with `moves_to_go`
// moves to play at game ply `ply` under "Slow Mover" `slow_mover`.
struct TimeShareCase {
    const char* name;
    int64_t time;
    int moves_to_go, ply, slow_mover;
    int64_t optimum, maximum;
};

template <class Optimum, class Maximum>
void expect_time_shares(std::initializer_list<TimeShareCase> cases, Optimum optimum, Maximum maximum) {
    for (const TimeShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int64_t(optimum(c.time, c.moves_to_go, c.ply, c.slow_mover)), c.optimum);
        EXPECT_EQ(int64_t(maximum(c.time, c.moves_to_go, c.ply, c.slow_mover)), c.maximum);
    }
}
