// The rules quarnel-tessel gives release 4's node search and driver: the
// late-move reduction with its history term, the quiescence futility floor,
// the fading count of best-move changes that holds the early stop back, and
// the "bestmove" line's ponder move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "core/r4/scales.h"
#include "protocol/coordinate_text.h"
#include "search/r4/driver_rules.h"
#include "search/r4/search_rules.h"
#include "search/r4/search_state.h"
#include "tests/r4/search_support.h"

namespace {

class TesselSearchRules : public R4SearchFixture {};

// Depth and move count far enough in for a reduction of several half plies.
constexpr Depth DEEP = 24;
constexpr int LATE = 24;

TEST_F(TesselSearchRules, LateMoveReductionWeighsCutNodesHistoryAndCounterMoves) {
    // The move e2e4 has been made: its pawn stands on e4.
    set_position("4k3/8/8/8/4P3/8/8/4K3 b - - 0 1");
    const Move m = make_move_word(SQ_E2, SQ_E4);
    const Move other = make_move_word(SQ_D2, SQ_D4);
    struct Case {
        bool pv, cut_node;
        int history;
        Move counter;
        int extra;  // half plies beside the table's reduction
    };
    const std::vector<Case> cases = {
        {false, true, -5, other, 2},    // a cut node: the history plays no part
        {false, false, -5, other, 1},   // a move that has failed low often
        {false, false, 0, other, 0},    // no history below zero
        {false, false, 7, other, 0},
        {true, true, -5, other, 1},     // no cut-node reduction on a PV node
        {false, true, -5, m, 0},        // a counter move takes a ply off
        {false, false, -5, m, -1},
    };
    for (const Case& c : cases) {
        HistoryTable[W_PAWN][SQ_E4] = c.history;
        const SearchRules::MoveHints hints = {{c.counter, MOVE_NONE}};
        const int base = reduction_of(c.pv, false, DEEP, LATE);
        ASSERT_GE(base, 2);
        EXPECT_EQ(SearchRules::late_move_reduction(board, c.pv, false, c.cut_node, DEEP, LATE, m, hints),
                  base + c.extra)
            << "pv " << c.pv << " cut " << c.cut_node << " history " << c.history;
    }
    HistoryTable[W_PAWN][SQ_E4] = 0;
}

TEST(TesselQuiescenceRules, NoCaptureIsFutileInALostPosition) {
    struct Case {
        Value futility_base;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{{-KNOWN_WIN_VALUE - 1, false},
                                           {-KNOWN_WIN_VALUE, false},
                                           {-KNOWN_WIN_VALUE + 1, true},
                                           {128, true}})
        EXPECT_EQ(SearchRules::quiesce_futility_base_allowed(c.futility_base), c.allowed) << c.futility_base;
}

TEST(TesselDriverRules, BestMoveChangesFadeAndHoldTheEarlyStopBack) {
    DriverRules::start_best_move_changes();
    EXPECT_TRUE(DriverRules::best_move_settled());
    DriverRules::count_best_move_change();
    DriverRules::count_best_move_change();
    EXPECT_DOUBLE_EQ(best_move_change_count, 2.0);
    DriverRules::open_iteration_best_move_changes();
    EXPECT_DOUBLE_EQ(best_move_change_count, 1.6);

    // One change is still felt 161 iterations later, no longer after 162.
    DriverRules::start_best_move_changes();
    DriverRules::count_best_move_change();
    for (int i = 0; i < 161; ++i) DriverRules::open_iteration_best_move_changes();
    EXPECT_FALSE(DriverRules::best_move_settled());
    DriverRules::open_iteration_best_move_changes();
    EXPECT_TRUE(DriverRules::best_move_settled());
    DriverRules::start_best_move_changes();
}

TEST(TesselDriverRules, PonderOnlyWithASecondMove) {
    const Move e2e4 = make_move_word(SQ_E2, SQ_E4), e7e5 = make_move_word(SQ_E7, SQ_E5);
    struct Case {
        std::vector<Move> line;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{e2e4, e7e5, MOVE_NONE}, "bestmove e2e4 ponder e7e5"},
        {{e2e4, MOVE_NONE}, "bestmove e2e4"},
        {{e2e4}, "bestmove e2e4"},
    };
    for (const Case& c : cases) {
        RootEntry entry;
        entry.line = c.line;
        EXPECT_EQ(DriverRules::bestmove_text(entry, false), c.text);
    }
}

}  // namespace
