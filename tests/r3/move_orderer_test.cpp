// Release 3's move ordering: the capture threshold drawn from the static
// evaluation and beta, the killer pair copied at set-up as the only
// killer-like moves, and the quiescence stages by depth.
#include "search/r4/move_orderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/r4/attacks.h"
#include "core/movegen.h"
#include "search/r4/search.h"
#include "tests/move_orderer_support.h"
#include "tests/move_support.h"
#include "tests/r4/engine_tables.h"

namespace {

// Bxc6+ is the only capture; the c6 knight is guarded by the b7 pawn, so
// the bishop loses a little by the exchange.
const char* const SMALL_LOSS_FEN = "4k3/1p6/2n5/1B6/8/8/8/6K1 w - - 0 1";

// A capture-promotion on b8, a quiet promotion on a8 and en passant on c6
// (the captures stage generates queen promotions only).
const char* const PROMOTION_FEN = "1r2k3/P7/8/2pP4/8/8/8/4K3 w - c6 0 1";

class R3MoveOrderer : public OrdererTest<SearchFrame, MoveOrderer, ensure_engine_tables> {};

TEST_F(R3MoveOrderer, CaptureThresholdFollowsEvaluationAndBeta) {
    const Board& b = board(SMALL_LOSS_FEN);
    const Move capture = mv("b5c6");
    const Value loss = static_exchange_sign(b, capture);
    ASSERT_LT(loss, 0);
    ASSERT_GT(loss, -PAWN_VALUE_MG);
    struct Case {
        const char* name;
        Value static_eval;
        Value beta;
        Depth depth;
        bool good;  // handed out first, else after every quiet move
    };
    const Case cases[] = {
        {"far below beta near the horizon: a pawn may be lost", -400, 0, 5, true},
        {"far below beta from three plies: no loss", -400, 0, 6, false},
        {"less than a pawn below beta", -150, 0, 5, false},
        {"at beta", 0, 0, 4, false},
        {"above beta: the surplus may be lost", 100, 0, 8, true},
        {"above beta by less than the loss", Value(-loss - 1), 0, 8, false},
        {"above beta by the loss", Value(-loss), 0, 8, true},
        {"minus infinite beta sets nothing aside", 0, -INFINITE_VALUE, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node()->static_eval = c.static_eval;
        orderer_init_main(orderer_, board(SMALL_LOSS_FEN), MOVE_NONE, c.depth, HistoryTable, node(), c.beta);
        const std::vector<Move> order = drain_orderer(orderer_);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front() == capture, c.good) << move_names(order).front();
        EXPECT_EQ(order.back() == capture, !c.good) << move_names(order).back();
        expect_every_move_once(board_, order);
    }
}

TEST_F(R3MoveOrderer, KillerPairIsCopiedAtSetUp) {
    node()->killers[0] = mv("g1h1");
    node()->killers[1] = mv("g1f1");
    node()->static_eval = 0;
    orderer_init_main(orderer_, board(SMALL_LOSS_FEN), MOVE_NONE, 8, HistoryTable, node(), 0);
    // The node's own singular test may rewrite the pair before the killer
    // stage: the orderer keeps what it was given.
    node()->killers[0] = mv("g1g2");
    node()->killers[1] = MOVE_NONE;
    const std::vector<Move> order = drain_orderer(orderer_);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(move_names({order[0], order[1]}), (std::vector<std::string>{"g1h1", "g1f1"}));
    expect_every_move_once(board_, order);
}

TEST_F(R3MoveOrderer, QuiescenceStagesByDepth) {
    struct Case {
        Depth depth;
        Move tt;
        Square recapture;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Captures only from -4 to -9: a promotion is kept as the TT move.
        {-9, mv("a7a8q"), SQ_NONE, {"a7a8q", "a7b8q", "d5c6"}},
        // From -10 down only recaptures, without the TT move.
        {-10, mv("a7a8q"), SQ_B8, {"a7b8q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        orderer_init_quiescence(orderer_, board(PROMOTION_FEN), c.tt, c.depth, HistoryTable, c.recapture);
        std::vector<std::string> names = move_names(drain_orderer(orderer_));
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), c.expected.front());
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
                  std::set<std::string>(c.expected.begin(), c.expected.end()));
        EXPECT_EQ(names.size(), c.expected.size());
    }
}

}  // namespace
