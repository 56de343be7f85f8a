// Shared pieces of the time-budget tests of the releases: search limits of
// a game under a clock, the record of a budget case, a table of time shares
// checked against a release's two share functions, and the sweep of nearly
// empty clocks that no release may plan beyond.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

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

// Releases 6 and 5 spend the minimum thinking time only while the clock
// holds this many of it beyond the answer reserve; below, each move gets
// this share of the clock less the reserve.
constexpr int32_t FLOOR_MOVES_HELD = 40;
// Releases 4, Tessel and 3 spend it wherever the clock pays it once.
constexpr int32_t FLOOR_PAID_ONCE = 1;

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

// Each case of `cases` (an array or a vector of BudgetCase) against
// `budget_for(us, time, increment, moves_to_go, ply, options)`, the
// release's budget as {optimum, maximum}.
template <class Cases, class BudgetFor>
void expect_budget_cases(const Cases& cases, BudgetFor budget_for) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<int64_t, int64_t> budget = budget_for(c.us, c.time, c.increment, c.moves_to_go, c.ply, c.options);
        EXPECT_EQ(budget.first, c.optimum);
        EXPECT_EQ(budget.second, c.maximum);
    }
}

// The cases every release shares at the edge of its answer reserve
// `reserve`, under options whose reserve for a single move eats every clock
// up to the reserve plus the minimum thinking time `minimum`, so that every
// horizon plans the minimum alone: up to the reserve nothing, above it the
// clock less the reserve, up to the minimum. A release that spends the
// minimum only while the clock holds `floor_moves` of it (1: whenever the
// clock pays it once) plans that share of the clock less the reserve
// instead. The increment comes only after the move; one move to go plans no
// more.
template <class Options>
std::vector<BudgetCase<Options>> reserve_edge_cases(int32_t reserve, int32_t minimum, int32_t floor_moves,
                                                     const Options& options) {
    const struct {
        const char* name;
        int32_t time, increment, moves_to_go;
    } rows[] = {
        {"an empty clock", 0, 0, 0},
        {"one millisecond", 1, 0, 0},
        {"just below the reserve", reserve - 1, 0, 0},
        {"exactly the reserve", reserve, 0, 0},
        {"one above the reserve", reserve + 1, 0, 0},
        {"half the minimum above the reserve", reserve + minimum / 2, 0, 0},
        {"the increment comes only after the move", reserve + minimum / 2, 1000, 0},
        {"one move to go", reserve + minimum / 2, 0, 1},
        {"the minimum above the reserve", reserve + minimum, 0, 0},
    };
    std::vector<BudgetCase<Options>> cases;
    for (const auto& r : rows) {
        if (r.time < 0) continue;
        const int32_t planned = std::min(std::max(r.time - reserve, 0) / floor_moves, minimum);
        cases.push_back({r.name, BLACK, r.time, r.increment, r.moves_to_go, 41, options, planned, planned});
    }
    return cases;
}

// Clocks around and below a release's answer reserve (what one answer keeps
// back from the clock), with and without an increment and with one or a
// few moves to go: neither time may be more than the clock holds less that
// reserve, nor below 0, and the optimum never passes the maximum: on an
// empty clock a time above that runs the clock out in every long game. The
// cap takes no more than that: wherever the clock pays the minimum thinking
// time `floor_moves` times, both times are at least that (else at least
// that share of the clock less the reserve).
template <class Options, class BudgetFor>
void expect_budgets_within_the_clock(const Options& options, int32_t reserve, int32_t minimum, int32_t floor_moves,
                                     BudgetFor budget_for) {
    const int32_t times[] = {-100, 0, 1, reserve - 1, reserve, reserve + 1, 40, 100, 500, 1000, 3000};
    for (int32_t time : times) {
        if (time < 0 && time != -100) continue;
        for (int32_t increment : {0, 10, 1000})
            for (int32_t moves_to_go : {0, 1, 2, 40})
                for (int ply : {0, 90}) {
                    SCOPED_TRACE(testing::Message() << time << " ms + " << increment << " ms, " << moves_to_go
                                                    << " to go, ply " << ply << ", reserve " << reserve);
                    const std::pair<int64_t, int64_t> budget =
                        budget_for(WHITE, time, increment, moves_to_go, ply, options);
                    const int64_t payable = std::max<int64_t>(int64_t(time) - reserve, 0);
                    EXPECT_GE(budget.first, std::min<int64_t>(minimum, payable / floor_moves));
                    EXPECT_LE(budget.first, budget.second);
                    EXPECT_LE(budget.second, payable);
                }
    }
}
