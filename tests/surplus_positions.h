// Positions with an absurd surplus of material, whose static value without
// its limit lies beyond STATIC_VALUE_LIMIT in every release's scale, and
// which white mates in one. Unbounded, their values pass the infinite
// value (or come so close to the mate bound that the search's futility
// arithmetic could pass it), and a depth-limited search never ends or plays
// a move that does not mate.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/types.h"

struct SurplusPosition {
    const char* fen;
    const char* mate;  // one mating move
};

inline constexpr SurplusPosition SURPLUS_POSITIONS[] = {
    // Nine queens, two rooks, bishops and knights against two pawns (218
    // legal moves). Qb6xb2 mates: the queen, guarded along the rank by
    // Qd2, takes the king's only flight, and b1 is guarded by the queen.
    {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", "b6b2"},
    // The same material against one pawn. Be7-b4 checks along b4-e1; d1,
    // d2, f1 and f2 are covered and the knight on e2 is guarded twice.
    {"2Q5/RQ2B3/2Q2p2/1R1QN3/Q1Q5/3Q1Q1Q/1KB1N3/4k3 w - - 0 1", "e7b4"},
    // A lone king against eight queens, a rook and a bishop: the lone-king
    // value function gives the known win plus the material, 32474 in the
    // scale of releases 6 and 5 (above 32001 and inside 16 bits) and
    // 37474 in that of releases 4, Tessel and 3. Qb2-a1 checks along the
    // a-file, which also holds a7; the king on c7 takes b7 and b8.
    {"k7/2K5/8/8/8/8/1QQQBR2/1QQQQQ2 w - - 0 1", "b2a1"},
};

// The position as given, with white to move, and with black to move: the
// surplus then stands against the side to move.
inline std::vector<std::string> with_either_side_to_move(const char* fen) {
    std::string black = fen;
    black[black.find(" w ") + 1] = 'b';
    return {fen, black};
}

// For every surplus position with either side to move, `values(fen)` gives
// the value the report sums, unbounded, and the value the search takes
// (and may check more of its own): the first lies beyond `limit`, the
// second at the limit on the side of the surplus.
template <class Values>
void expect_surplus_values_stop_at_the_limit(Value limit, Values values) {
    for (const SurplusPosition& p : SURPLUS_POSITIONS) {
        for (const std::string& fen : with_either_side_to_move(p.fen)) {
            SCOPED_TRACE(fen);
            const std::pair<Value, Value> v = values(fen);
            EXPECT_GT(std::abs(v.first), limit);
            EXPECT_EQ(v.second, v.first > 0 ? limit : -limit);
        }
    }
}

// What a scale's limit leaves room for: a static value at the limit plus
// the most quiescence futility adds to it (its margin of 128 and a captured
// queen) is still no mate score, and known wins with three queens against
// a lone king stay below the limit, as they were.
inline void expect_limit_leaves_room(Value limit, Value mate_bound, Value known_win) {
    EXPECT_LT(limit + 128 + QUEEN_VALUE_EG, mate_bound);
    EXPECT_LT(known_win + 3 * QUEEN_VALUE_MG + 200, limit);
}
