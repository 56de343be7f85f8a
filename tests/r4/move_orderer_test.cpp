#include "search/r4/move_orderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "search/r4/search.h"
#include "tests/move_orderer_support.h"
#include "tests/move_support.h"
#include "tests/r4/engine_tables.h"

namespace {

std::vector<std::string> head_of(const std::vector<Move>& order, std::size_t n) {
    return move_names(std::vector<Move>(order.begin(), order.begin() + long(std::min(n, order.size()))));
}

// White: Kg1 Ra1 Bh3 Nh5, pawns b2 e4. Black: Ke8 Nc3, pawns a6 b7 d5 d7.
// Captures by value: bxc3 (816), exd5 (197), Bxd7+ (195, loses the bishop to
// the king), Rxa6 (194, loses the rook to the b7 pawn). Quiet checks: Nf6+, Ng7+.
// Quiets as generated: b2b3 e4e5 b2b4 h5g3 h5f4 h5f6 h5g7 h3f1 h3g2 h3g4
// h3f5 h3e6 a1b1 .. a1f1 a1a2 .. a1a5 g1f1 g1h1 g1f2 g1g2 g1h2.
const char* const CAPTURES_FEN = "4k3/1p1p4/p7/3p3N/4P3/2n4B/1P6/R5K1 w - - 0 1";

// In check from the e8 rook. Evasions as generated: e1d1 e1f1 e1d2 e1f2
// c3e2 c3e4 b5e2 b5e8. Bxe8 wins; Ne2 and Be2 block next to the king; Ne4
// blocks and loses the knight.
const char* const EVASION_FEN = "4r3/7k/8/1B6/8/2N5/8/4K3 w - - 0 1";

// Only pawn pushes and king moves: a2a3 c2c3 a2a4 c2c4, then h1g1 h1g2 h1h2.
const char* const QUIET_FEN = "k7/8/8/8/8/8/P1P5/7K w - - 0 1";

// White may castle both ways; exd5 is the only capture; Ra8+ and Rh8+ are
// the quiet checks.
const char* const CASTLING_FEN = "4k3/8/8/3p4/4P3/8/8/R3K2R w KQ - 0 1";

// A capture-promotion, a quiet promotion and en passant on c6.
const char* const PROMOTION_FEN = "1r2k3/P7/8/2pP4/8/8/8/4K3 w - c6 0 1";

const Move NO_MOVES[2] = {MOVE_NONE, MOVE_NONE};

class R4MoveOrderer : public OrdererTest<SearchFrame, MoveOrderer, ensure_engine_tables> {
protected:
    std::vector<Move> main_order(const char* fen, Move tt, Depth depth, const Move killers[2] = NO_MOVES,
                                 const Move counters[2] = NO_MOVES) {
        node()->killers[0] = killers[0];
        node()->killers[1] = killers[1];
        orderer_init_main(orderer_, board(fen), tt, depth, HistoryTable, counters, node());
        return drain_orderer(orderer_);
    }
};

TEST_F(R4MoveOrderer, MainSearchStagesInOrder) {
    const Board& b = board(CAPTURES_FEN);
    HistoryTable[W_KING][SQ_H1] = 100;
    HistoryTable[W_PAWN][SQ_B3] = 50;
    HistoryTable[W_KING][SQ_F1] = 150;  // the TT move: handed out only once
    HistoryTable[W_ROOK][SQ_A5] = 200;  // a killer: handed out only once
    HistoryTable[W_ROOK][SQ_B1] = -20;

    const Move killers[2] = {mv("a1a5"), mv("h3d7")};   // the second is a capture now: skipped
    const Move counters[2] = {mv("a1a5"), mv("h3g4")};  // a killer again: once only
    const std::vector<Move> order = main_order(CAPTURES_FEN, mv("g1f1"), 4, killers, counters);

    // Below three plies the quiets without positive history keep the order
    // the partition left them in; e4e5 is an ordinary quiet move here.
    const std::vector<std::string> expected = {
        "g1f1",                                          // TT move
        "b2c3", "e4d5",                                  // winning captures by value
        "a1a5", "h3g4",                                  // killer, counter move
        "g1h1", "b2b3",                                  // quiets with positive history
        "h5f4", "h5f6", "h5g7", "h3f1", "h3g2", "h3f5", "h3e6", "a1b1", "a1c1", "a1d1",
        "a1e1", "a1f1", "a1a2", "a1a3", "a1a4", "h5g3", "b2b4", "e4e5", "g1f2", "g1g2", "g1h2",
        "h3d7", "a1a6"};                                 // losing captures, in the order set aside
    EXPECT_EQ(move_names(order), expected);

    expect_every_move_once(b, order);
}

TEST_F(R4MoveOrderer, KillerStageHandsOutEachMoveOnce) {
    const Move O_O = mv("e1h1c"), O_O_O = mv("e1a1c");
    const struct {
        const char* name;
        Move tt;
        Move killers[2];
        Move counters[2];
        std::vector<std::string> head;  // TT move, captures, then the killer stage
    } cases[] = {
        {"castling takes no piece: a quiet killer", MOVE_NONE, {O_O, O_O_O}, {MOVE_NONE, MOVE_NONE},
         {"e4d5", "e1h1", "e1a1", "e4e5"}},
        {"two counter moves after one killer", MOVE_NONE, {mv("a1b1"), MOVE_NONE}, {mv("h1g1"), mv("a1c1")},
         {"e4d5", "a1b1", "h1g1", "a1c1", "e4e5"}},
        // Threads may leave one move in both places of the pair.
        {"both counter moves alike", MOVE_NONE, {mv("a1b1"), MOVE_NONE}, {mv("h1g1"), mv("h1g1")},
         {"e4d5", "a1b1", "h1g1", "e4e5"}},
        {"both counter moves alike and no killers", MOVE_NONE, {MOVE_NONE, MOVE_NONE}, {mv("e1d2"), mv("e1d2")},
         {"e4d5", "e1d2", "e4e5"}},
        {"a counter move equal to a killer", MOVE_NONE, {mv("a1b1"), mv("a1c1")}, {mv("a1c1"), mv("e1d2")},
         {"e4d5", "a1b1", "a1c1", "e1d2", "e4e5"}},
        {"both counter moves equal to a killer", MOVE_NONE, {mv("a1b1"), mv("a1c1")}, {mv("a1c1"), mv("a1c1")},
         {"e4d5", "a1b1", "a1c1", "e4e5"}},
        {"a killer equal to the TT move", mv("a1b1"), {mv("a1b1"), mv("h1f1")}, {MOVE_NONE, MOVE_NONE},
         {"a1b1", "e4d5", "h1f1", "e4e5"}},
        {"a counter move equal to the TT move", mv("h1h3"), {MOVE_NONE, MOVE_NONE}, {mv("h1h3"), mv("a1a2")},
         {"h1h3", "e4d5", "a1a2", "e4e5"}},
        {"captures, impossible and the other side's moves are skipped", MOVE_NONE, {mv("e4d5"), mv("e8d8")},
         {mv("d5e4"), mv("h1h3")}, {"e4d5", "h1h3", "e4e5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Move> order = main_order(CASTLING_FEN, c.tt, 4, c.killers, c.counters);
        EXPECT_EQ(head_of(order, c.head.size()), c.head);
        expect_every_move_once(board_, order);
    }
}

// The node hands over the counter moves of the shared table when it sets up
// its orderer; another thread (or the node's own subtree) may record a new
// cut-off in that entry before the killer stage is reached.
TEST_F(R4MoveOrderer, CounterMovesAreTheOnesOfTheSetUp) {
    Move* const entry = CounterMoveTable[B_PAWN][SQ_D5];
    entry[0] = mv("h1g1");
    entry[1] = mv("a1c1");
    orderer_init_main(orderer_, board(CASTLING_FEN), MOVE_NONE, 4, HistoryTable, entry, node());
    EXPECT_EQ(orderer_next_move(orderer_), mv("e4d5"));
    update_move_pair(entry, mv("e1d2"));
    update_move_pair(entry, mv("e1f2"));
    const std::vector<Move> rest = drain_orderer(orderer_);
    EXPECT_EQ(head_of(rest, 3), (std::vector<std::string>{"h1g1", "a1c1", "e4e5"}));
}

TEST_F(R4MoveOrderer, QuietsArePartitionedThenSortedFromThreePlies) {
    HistoryTable[W_PAWN][SQ_C4] = 10;
    HistoryTable[W_KING][SQ_H2] = 5;
    HistoryTable[W_PAWN][SQ_A4] = -7;
    HistoryTable[W_KING][SQ_G1] = -3;
    // The positive moves are exchanged to the front (h2 with a3, c4 with
    // c3); the rest keeps the order the exchange left, and from six half
    // plies on it is sorted, equal scores keeping that order.
    const std::vector<std::string> unsorted = {"c2c4", "h1h2", "a2a4", "c2c3", "h1g1", "h1g2", "a2a3"};
    const std::vector<std::string> sorted = {"c2c4", "h1h2", "c2c3", "h1g2", "a2a3", "h1g1", "a2a4"};
    const struct {
        Depth depth;
        const std::vector<std::string>& order;
    } cases[] = {{2, unsorted}, {3, unsorted}, {5, unsorted}, {6, sorted}, {8, sorted}, {40, sorted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(move_names(main_order(QUIET_FEN, MOVE_NONE, c.depth)), c.order);
    }
}

TEST_F(R4MoveOrderer, TableMoveIsCheckedAndNeverRepeated) {
    expect_table_move_checked([this](const char* fen, Move tt, Depth depth) { return main_order(fen, tt, depth); }, 10);
}

TEST_F(R4MoveOrderer, EvasionsByScore) {
    // History reaches 1999 in this release: captures still come first and
    // losing evasions last.
    HistoryTable[W_KNIGHT][SQ_E2] = 1999;
    HistoryTable[W_BISHOP][SQ_E2] = 35;
    HistoryTable[W_KING][SQ_D1] = 30;
    HistoryTable[W_KING][SQ_D2] = 20;
    HistoryTable[W_KING][SQ_F1] = 10;
    HistoryTable[W_KING][SQ_F2] = -1999;
    // Bxe8: 1270 - 3 + 2000; Ne4: -817 - 2000.
    const std::vector<std::string> by_score = {"b5e8", "c3e2", "b5e2", "e1d1", "e1d2", "e1f1", "e1f2", "c3e4"};
    EXPECT_EQ(move_names(main_order(EVASION_FEN, MOVE_NONE, 8)), by_score);
    // The same from the quiescence search, at every depth.
    EXPECT_EQ(move_names(quiescence_order(EVASION_FEN, MOVE_NONE, 0)), by_score);
    EXPECT_EQ(move_names(quiescence_order(EVASION_FEN, MOVE_NONE, -8)), by_score);
    EXPECT_EQ(move_names(quiescence_order(EVASION_FEN, MOVE_NONE, -20, SQ_E8)), by_score);

    const std::vector<std::string> tt_first = {"e1f2", "b5e8", "c3e2", "b5e2", "e1d1", "e1d2", "e1f1", "c3e4"};
    EXPECT_EQ(move_names(main_order(EVASION_FEN, mv("e1f2"), 8)), tt_first);
    // A TT move that does not meet the check is dropped.
    EXPECT_EQ(move_names(main_order(EVASION_FEN, mv("c3d5"), 8)), by_score);
}

TEST_F(R4MoveOrderer, SingleEvasionIsNotScored) {
    const char* const fen = "r6k/8/8/8/8/8/1P6/K7 w - - 0 1";
    constexpr int UNTOUCHED = 0x5A5A5A;
    orderer_.moves[0].score = UNTOUCHED;
    orderer_init_main(orderer_, board(fen), MOVE_NONE, 4, HistoryTable, NO_MOVES, node());
    EXPECT_EQ(move_name(orderer_next_move(orderer_)), "a1b1");
    EXPECT_EQ(orderer_.moves[0].score, UNTOUCHED);
    EXPECT_EQ(orderer_next_move(orderer_), MOVE_NONE);
}

TEST_F(R4MoveOrderer, QuiescenceSequencesByDepth) {
    expect_quiescence_orders({
        {"checks: captures, then quiet checks", CAPTURES_FEN, 0, MOVE_NONE, SQ_NONE,
         {"b2c3", "e4d5", "h3d7", "a1a6", "h5f6", "h5g7"}},
        {"checks down to -3", CAPTURES_FEN, -3, MOVE_NONE, SQ_NONE, {"b2c3", "e4d5", "h3d7", "a1a6", "h5f6", "h5g7"}},
        {"checks: a check as TT move", CAPTURES_FEN, -2, mv("h5g7"), SQ_NONE,
         {"h5g7", "b2c3", "e4d5", "h3d7", "a1a6", "h5f6"}},
        {"checks: a quiet TT move is tried", CAPTURES_FEN, 0, mv("g1h1"), SQ_NONE,
         {"g1h1", "b2c3", "e4d5", "h3d7", "a1a6", "h5f6", "h5g7"}},
        {"checks: castling as TT move", CASTLING_FEN, -2, mv("e1h1c"), SQ_NONE, {"e1h1", "e4d5", "a1a8", "h1h8"}},
        {"no checks from -4", CAPTURES_FEN, -4, MOVE_NONE, SQ_NONE, {"b2c3", "e4d5", "h3d7", "a1a6"}},
        {"no checks: a capture as TT move", CAPTURES_FEN, -4, mv("a1a6"), SQ_NONE, {"a1a6", "b2c3", "e4d5", "h3d7"}},
        // Only moves that take or promote stay as TT move.
        {"no checks: a quiet TT move is ignored", CAPTURES_FEN, -4, mv("g1h1"), SQ_NONE,
         {"b2c3", "e4d5", "h3d7", "a1a6"}},
        {"no checks: a quiet check as TT move is ignored", CAPTURES_FEN, -6, mv("h5f6"), SQ_NONE,
         {"b2c3", "e4d5", "h3d7", "a1a6"}},
        {"no checks: castling as TT move is ignored", CASTLING_FEN, -4, mv("e1h1c"), SQ_NONE, {"e4d5"}},
        {"no checks: a quiet promotion as TT move", PROMOTION_FEN, -4, mv("a7a8q"), SQ_NONE,
         {"a7a8q", "a7b8q", "d5c6"}},
        {"no checks: en passant as TT move", PROMOTION_FEN, -12, mv("d5c6e"), SQ_NONE, {"d5c6", "a7b8q", "a7a8q"}},
        {"no checks: TT move not pseudo-legal", CAPTURES_FEN, -13, mv("h5h7"), SQ_NONE,
         {"b2c3", "e4d5", "h3d7", "a1a6"}},
        // From -14 down only recaptures, never the TT move.
        {"recaptures only", CAPTURES_FEN, -14, mv("b2c3"), SQ_D5, {"e4d5"}},
        {"recaptures on another square", CAPTURES_FEN, -30, MOVE_NONE, SQ_A6, {"a1a6"}},
        {"nothing to recapture", CAPTURES_FEN, -14, MOVE_NONE, SQ_H8, {}},
    });
}

TEST_F(R4MoveOrderer, ProbeCutKeepsCapturesAboveTheThreshold) {
    expect_probcut_orders();
}

TEST_F(R4MoveOrderer, CaptureScoresByVictimAttackerAndSpecialMoves) {
    orderer_init_quiescence(orderer_, board(PROMOTION_FEN), MOVE_NONE, -4, HistoryTable, SQ_NONE);
    // axb8=Q: rook 1270 - 1 + queen 2521 - 198; a8=Q: 2521 - 198 - 1;
    // dxc6 en passant: 0 - 1 + 198.
    EXPECT_EQ(move_names(drain_orderer(orderer_)), (std::vector<std::string>{"a7b8q", "a7a8q", "d5c6"}));

    orderer_init_quiescence(orderer_, board_, MOVE_NONE, -4, HistoryTable, SQ_NONE);
    orderer_next_stage(orderer_);
    ASSERT_EQ(orderer_.stage, ORDER_QUIESCE_CAPTURES);
    std::vector<int> scores;
    for (ScoredMove* p = orderer_.moves; p != orderer_.end; ++p) scores.push_back(p->score);
    std::sort(scores.begin(), scores.end());
    EXPECT_EQ(scores, (std::vector<int>{197, 2322, 3592}));
}

TEST_F(R4MoveOrderer, HistoryStaysWithinItsRange) {
    // The bonus depth * depth (half plies) applies only when the result
    // stays within -1999..1999.
    const struct {
        Depth depth;
        int before;
        int after_bonus;
        int after_malus;
    } cases[] = {
        {40, 399, 1999, -1201},   {40, 400, 400, -1200},    {40, -1999, -399, -1999}, {40, -400, 1200, -400},
        {40, -399, 1201, -1999},  {10, 0, 100, -100},       {44, 0, 1936, -1936},     {45, 0, 0, 0},
        {45, 1999, 1999, -26},    {1, 1999, 1999, 1998},    {1, -1999, -1998, -1999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " entry " << c.before);
        clear_statistics_tables();
        board(CAPTURES_FEN);
        HistoryTable[W_KING][SQ_H1] = c.before;  // the cut-off move g1h1
        HistoryTable[W_PAWN][SQ_B3] = c.before;  // a quiet move searched before it
        HistoryTable[W_ROOK][SQ_A2] = c.before;  // and another
        const Move before[2] = {mv("b2b3"), mv("a1a2")};
        update_history(board_, mv("g1h1"), c.depth, before, 2);
        EXPECT_EQ(HistoryTable[W_KING][SQ_H1], c.after_bonus);
        EXPECT_EQ(HistoryTable[W_PAWN][SQ_B3], c.after_malus);
        EXPECT_EQ(HistoryTable[W_ROOK][SQ_A2], c.after_malus);
    }
}

TEST(R4StatisticsTables, ClearingZeroesAllThree) {
    HistoryTable[W_KNIGHT][SQ_F3] = 77;
    GainTable[B_QUEEN][SQ_D8] = -5;
    CounterMoveTable[W_PAWN][SQ_E4][1] = mv("e7e5");
    clear_statistics_tables();
    EXPECT_EQ(HistoryTable[W_KNIGHT][SQ_F3], 0);
    EXPECT_EQ(GainTable[B_QUEEN][SQ_D8], 0);
    EXPECT_EQ(CounterMoveTable[W_PAWN][SQ_E4][1], MOVE_NONE);
}

}  // namespace
