// Tessel's move ordering on this program's generators and legality tests:
// the quiescence set-up by depth (quiet checks at depth -1 and above only,
// recaptures from -10 down), the main search's stages with a checked table
// move, killers and counter moves, losing captures last, quiet moves sorted
// from three plies, and the single evasion.
#include "search/r4/move_orderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "search/r4/search.h"
#include "tests/move_orderer_support.h"
#include "tests/move_support.h"
#include "tests/r4/engine_tables.h"

namespace {

const char* const CAPTURES_FEN = order_fens::CAPTURES;
const char* const PROMOTION_FEN = order_fens::PROMOTION;

// Pawn pushes and king moves only, generated a2a3 c2c3 a2a4 c2c4 h1g1 h1g2 h1h2.
const char* const QUIET_FEN = "k7/8/8/8/8/8/P1P5/7K w - - 0 1";

// The rook on a1 checks; the king's squares are its own pawns' or on the
// rook's line, so the bishop's block on b1 is the only evasion.
const char* const ONE_EVASION_FEN = "7k/8/8/8/4B3/8/3PPP2/r3K3 w - - 0 1";

const Move NO_MOVES[2] = {MOVE_NONE, MOVE_NONE};

class TesselOrdering : public OrdererTest<SearchFrame, MoveOrderer, ensure_engine_tables> {
protected:
    // The whole order of a main-search node, kept for the check that every
    // move comes once.
    std::vector<std::string> main_order(const char* fen, Move tt, Depth depth, const Move killers[2] = NO_MOVES,
                                        const Move counters[2] = NO_MOVES) {
        node()->killers[0] = killers[0];
        node()->killers[1] = killers[1];
        orderer_init_main(orderer_, board(fen), tt, depth, HistoryTable, counters, node());
        order_ = drain_orderer(orderer_);
        return move_names(order_);
    }

    std::vector<Move> order_;
};

TEST_F(TesselOrdering, QuiescenceStagesByDepth) {
    const std::vector<std::string> captures = {"b2c3", "e4d5", "h3d7", "a1a6"};
    std::vector<std::string> with_checks = captures;
    with_checks.insert(with_checks.end(), {"h5f6", "h5g7"});
    expect_quiescence_orders({
        {"depth 0: captures, then quiet checks", CAPTURES_FEN, 0, MOVE_NONE, SQ_NONE, with_checks},
        {"depth -1 still tries quiet checks", CAPTURES_FEN, -1, MOVE_NONE, SQ_NONE, with_checks},
        {"depth -1: a quiet check as table move comes first, once", CAPTURES_FEN, -1, mv("h5g7"), SQ_NONE,
         {"h5g7", "b2c3", "e4d5", "h3d7", "a1a6", "h5f6"}},
        {"depth -1: a quiet table move is tried", CAPTURES_FEN, -1, mv("g1h1"), SQ_NONE,
         {"g1h1", "b2c3", "e4d5", "h3d7", "a1a6", "h5f6", "h5g7"}},
        {"depth -2: captures only", CAPTURES_FEN, -2, MOVE_NONE, SQ_NONE, captures},
        {"depth -2: a quiet check as table move is dropped", CAPTURES_FEN, -2, mv("h5f6"), SQ_NONE, captures},
        {"depth -3: captures only", CAPTURES_FEN, -3, MOVE_NONE, SQ_NONE, captures},
        {"depth -4: a capture as table move first", CAPTURES_FEN, -4, mv("a1a6"), SQ_NONE,
         {"a1a6", "b2c3", "e4d5", "h3d7"}},
        {"depth -9: a push promotion as table move", PROMOTION_FEN, -9, mv("a7a8q"), SQ_NONE,
         {"a7a8q", "a7b8q", "d5c6"}},
        {"depth -9: no recapture restriction yet", CAPTURES_FEN, -9, MOVE_NONE, SQ_D5, captures},
        {"depth -9: a table move that is not pseudo-legal", CAPTURES_FEN, -9, mv("h5h7"), SQ_NONE, captures},
        // From -10 down: only moves onto the recapture square, no table move.
        {"depth -10: recaptures only, the table move ignored", PROMOTION_FEN, -10, mv("a7a8q"), SQ_B8, {"a7b8q"}},
        {"depth -10: en passant onto the square", PROMOTION_FEN, -10, MOVE_NONE, SQ_C6, {"d5c6"}},
        {"depth -10: a capture as table move is ignored too", CAPTURES_FEN, -10, mv("b2c3"), SQ_D5, {"e4d5"}},
        {"depth -30: nothing to recapture", CAPTURES_FEN, -30, MOVE_NONE, SQ_H8, {}},
        // In check the evasions come at every depth.
        {"in check at depth -1", ONE_EVASION_FEN, -1, MOVE_NONE, SQ_NONE, {"e4b1"}},
        {"in check at depth -12", ONE_EVASION_FEN, -12, MOVE_NONE, SQ_A1, {"e4b1"}},
    });
}

TEST_F(TesselOrdering, MainSearchStages) {
    HistoryTable[W_KING][SQ_H1] = 100;
    HistoryTable[W_PAWN][SQ_B3] = 50;
    HistoryTable[W_ROOK][SQ_B1] = 70;  // a killer too: handed out in the killer stage only
    const struct {
        const char* name;
        Move tt;
        Move killers[2];
        Move counters[2];
        std::vector<std::string> head;  // the first moves
        std::vector<std::string> tail;  // the last moves
    } cases[] = {
        {"table move, good captures, quiets by history, losing captures last", mv("g1f1"), {MOVE_NONE, MOVE_NONE},
         {MOVE_NONE, MOVE_NONE}, {"g1f1", "b2c3", "e4d5", "g1h1", "a1b1", "b2b3"}, {"h3d7", "a1a6"}},
        {"a table move that is not pseudo-legal is never handed out", mv("h5h7"), {MOVE_NONE, MOVE_NONE},
         {MOVE_NONE, MOVE_NONE}, {"b2c3", "e4d5", "g1h1", "a1b1"}, {"h3d7", "a1a6"}},
        {"a capture as table move leaves its stage", mv("h3d7"), {MOVE_NONE, MOVE_NONE}, {MOVE_NONE, MOVE_NONE},
         {"h3d7", "b2c3", "e4d5", "g1h1"}, {"g1h2", "a1a6"}},
        {"killers before the quiets; a capture or empty killer is skipped", MOVE_NONE, {mv("h3d7"), mv("a1b1")},
         {MOVE_NONE, MOVE_NONE}, {"b2c3", "e4d5", "a1b1", "g1h1", "b2b3"}, {"h3d7", "a1a6"}},
        {"two equal counter moves give one candidate", MOVE_NONE, {mv("a1a4"), MOVE_NONE},
         {mv("h5g3"), mv("h5g3")}, {"b2c3", "e4d5", "a1a4", "h5g3", "g1h1", "a1b1", "b2b3"}, {"h3d7", "a1a6"}},
        {"a counter move equal to a killer, another one after it", MOVE_NONE, {mv("a1a4"), mv("a1a3")},
         {mv("a1a3"), mv("g1g2")}, {"b2c3", "e4d5", "a1a4", "a1a3", "g1g2", "g1h1"}, {"h3d7", "a1a6"}},
        {"a killer of the other side is not pseudo-legal here", MOVE_NONE, {mv("e8f7"), mv("c3b1")},
         {MOVE_NONE, MOVE_NONE}, {"b2c3", "e4d5", "g1h1", "a1b1"}, {"h3d7", "a1a6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> order = main_order(CAPTURES_FEN, c.tt, 4, c.killers, c.counters);
        ASSERT_GE(order.size(), c.head.size() + c.tail.size());
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + long(c.head.size())), c.head);
        EXPECT_EQ(std::vector<std::string>(order.end() - long(c.tail.size()), order.end()), c.tail);
        expect_every_move_once(board_, order_);
    }
}

TEST_F(TesselOrdering, QuietsWithoutPositiveHistoryAreSortedFromThreePlies) {
    HistoryTable[W_PAWN][SQ_A3] = 30;
    HistoryTable[W_PAWN][SQ_C4] = 30;
    HistoryTable[W_KING][SQ_H2] = 10;
    HistoryTable[W_PAWN][SQ_A4] = -1;
    HistoryTable[W_KING][SQ_G1] = -2;
    // The positive ones first, equal scores in their order after the
    // partition; the rest as the partition left them, or sorted.
    const struct {
        Depth depth;
        std::vector<std::string> order;
    } cases[] = {
        {5, {"a2a3", "c2c4", "h1h2", "a2a4", "h1g1", "h1g2", "c2c3"}},
        {6, {"a2a3", "c2c4", "h1h2", "h1g2", "c2c3", "a2a4", "h1g1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(main_order(QUIET_FEN, MOVE_NONE, c.depth), c.order);
    }
}

TEST_F(TesselOrdering, ASingleEvasionIsHandedOutOnce) {
    EXPECT_EQ(main_order(ONE_EVASION_FEN, MOVE_NONE, 8), std::vector<std::string>{"e4b1"});
    EXPECT_EQ(main_order(ONE_EVASION_FEN, mv("e4b1"), 8), std::vector<std::string>{"e4b1"});
    // A table move that does not answer the check is not handed out.
    EXPECT_EQ(main_order(ONE_EVASION_FEN, mv("d2d3"), 8), std::vector<std::string>{"e4b1"});
}

}  // namespace
