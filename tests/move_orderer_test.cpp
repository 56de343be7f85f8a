#include "search/move_orderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "board_support.h"
#include "core/board.h"
#include "core/movegen.h"
#include "search/search.h"
#include "tests/move_orderer_support.h"

namespace {

Square sq(const std::string& text, std::size_t at) { return make_square(text[at] - 'a', text[at + 1] - '1'); }

// "e2e4": a move word of the given kind.
Move mv(const std::string& text, MoveKind kind = NORMAL) { return make_move_word(kind, sq(text, 0), sq(text, 2)); }

std::vector<std::string> names(const std::vector<Move>& moves) { return move_names(moves); }

// White: Kg1 Ra1 Bh3 Nh5, pawns b2 e4. Black: Ke8 Nc3, pawns a6 b7 d5 d7.
// Captures by value: bxc3 (816), exd5 (197), Bxd7+ (195, loses the bishop to
// the king), Rxa6 (194, loses the rook to the b7 pawn). Quiet checks: Nf6+, Ng7+.
const char* const CAPTURES_FEN = "4k3/1p1p4/p7/3p3N/4P3/2n4B/1P6/R5K1 w - - 0 1";

// In check from the e8 rook. Evasions: Bxe8 (wins), Ne2 and Be2 (blocks
// defended by the king), Ne4 (a block that loses the knight), king moves.
const char* const EVASION_FEN = "4r3/7k/8/1B6/8/2N5/8/4K3 w - - 0 1";

// Only pawn pushes and king moves: a2a3 c2c3 a2a4 c2c4, then h1g1 h1g2 h1h2.
const char* const QUIET_FEN = "k7/8/8/8/8/8/P1P5/7K w - - 0 1";

class MoveOrdererTest : public OrdererTest<SearchFrame, MoveOrderer, ensure_core_tables> {
protected:
    std::vector<Move> main_order(const char* fen, Move tt, Depth depth, Move killers[2] = nullptr,
                                 const Move counters[2] = nullptr, const Move followups[2] = nullptr) {
        const Move none[2] = {MOVE_NONE, MOVE_NONE};
        if (killers) {
            node()->killers[0] = killers[0];
            node()->killers[1] = killers[1];
        }
        orderer_init_main(orderer_, board(fen), tt, depth, HistoryTable, counters ? counters : none,
                          followups ? followups : none, node());
        return drain_orderer(orderer_);
    }
};

TEST_F(MoveOrdererTest, MainSearchStagesInOrder) {
    const Board& b = board(CAPTURES_FEN);
    HistoryTable[W_KING][SQ_H1] = 100;
    HistoryTable[W_PAWN][SQ_B3] = 50;
    HistoryTable[W_KING][SQ_F1] = 150;   // the TT move: handed out only once
    HistoryTable[W_ROOK][SQ_A5] = 200;   // a killer: handed out only once
    HistoryTable[W_ROOK][SQ_B1] = -20;

    Move killers[2] = {mv("a1a5"), mv("h3d7")};  // the second is a capture now: skipped
    const Move counters[2] = {mv("a1a5"), mv("h3g4")};  // a killer again: once only
    const Move followups[2] = {mv("e4e5"), mv("d1d8")};  // d1 is empty: not pseudo-legal
    const std::vector<Move> order = main_order(CAPTURES_FEN, mv("g1f1"), 2, killers, counters, followups);

    // Below depth 3 the quiets without positive history keep the order the
    // partition left them in.
    const std::vector<std::string> expected = {
        "g1f1",                                          // TT move
        "b2c3", "e4d5",                                  // winning captures by value
        "a1a5", "h3g4", "e4e5",                          // killer, counter move, follow-up
        "g1h1", "b2b3",                                  // quiets with positive history
        "h5f4", "h5f6", "h5g7", "h3f1", "h3g2", "h3f5", "h3e6", "a1b1", "a1c1", "a1d1",
        "a1e1", "a1f1", "a1a2", "a1a3", "a1a4", "h5g3", "b2b4", "g1f2", "g1g2", "g1h2",
        "h3d7", "a1a6"};                                 // losing captures, in the order set aside
    EXPECT_EQ(names(order), expected);

    expect_every_move_once(b, order);
}

TEST_F(MoveOrdererTest, KillerStageSkipsRepeatsCapturesAndForeignMoves) {
    // White may castle both ways; exd5 is the only capture.
    const char* const fen = "4k3/8/8/3p4/4P3/8/8/R3K2R w KQ - 0 1";
    const Move O_O = mv("e1h1", CASTLING), O_O_O = mv("e1a1", CASTLING);
    const struct {
        const char* name;
        Move tt;
        Move killers[2];
        Move counters[2];
        Move followups[2];
        std::vector<std::string> head;  // TT move, captures, then the killer stage
    } cases[] = {
        {"castling takes no piece: a quiet killer", MOVE_NONE, {O_O, O_O_O}, {MOVE_NONE, MOVE_NONE},
         {MOVE_NONE, MOVE_NONE}, {"e4d5", "e1h1", "e1a1"}},
        {"a follow-up equal to a counter move comes once", MOVE_NONE, {mv("a1b1"), MOVE_NONE},
         {mv("h1g1"), mv("a1c1")}, {mv("a1c1"), mv("e1d1")}, {"e4d5", "a1b1", "h1g1", "a1c1", "e1d1"}},
        {"the second follow-up meets the first", MOVE_NONE, {mv("a1b1"), mv("a1c1")}, {mv("a1c1"), mv("a1b1")},
         {mv("e1d2"), mv("e1d2")}, {"e4d5", "a1b1", "a1c1", "e1d2"}},
        {"a killer equal to the TT move", mv("a1b1"), {mv("a1b1"), mv("h1f1")}, {MOVE_NONE, MOVE_NONE},
         {MOVE_NONE, MOVE_NONE}, {"a1b1", "e4d5", "h1f1"}},
        {"captures, impossible and the other side's moves are skipped", MOVE_NONE, {mv("e4d5"), mv("e8d8")},
         {mv("d5e4"), mv("h1h3")}, {mv("e4e6"), mv("a1a2")}, {"e4d5", "h1h3", "a1a2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Move killers[2] = {c.killers[0], c.killers[1]};
        const std::vector<Move> order = main_order(fen, c.tt, 2, killers, c.counters, c.followups);
        ASSERT_GE(order.size(), c.head.size());
        EXPECT_EQ(names(std::vector<Move>(order.begin(), order.begin() + long(c.head.size()))), c.head);
        expect_every_move_once(board_, order);
    }
}

TEST_F(MoveOrdererTest, QuietsArePartitionedThenSortedFromDepthThree) {
    HistoryTable[W_PAWN][SQ_C4] = 10;
    HistoryTable[W_KING][SQ_H2] = 5;
    HistoryTable[W_PAWN][SQ_A4] = -7;
    HistoryTable[W_KING][SQ_G1] = -3;
    // The positive moves are exchanged to the front (h2 with a3, c4 with
    // c3); the rest keeps the order the exchange left, and from depth 3 it
    // is sorted, equal scores keeping that order.
    const struct {
        Depth depth;
        std::vector<std::string> order;
    } cases[] = {
        {2, {"c2c4", "h1h2", "a2a4", "c2c3", "h1g1", "h1g2", "a2a3"}},
        {3, {"c2c4", "h1h2", "c2c3", "h1g2", "a2a3", "h1g1", "a2a4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(names(main_order(QUIET_FEN, MOVE_NONE, c.depth)), c.order);
    }
}

TEST_F(MoveOrdererTest, TableMoveIsCheckedAndNeverRepeated) {
    expect_table_move_checked([this](const char* fen, Move tt, Depth depth) { return main_order(fen, tt, depth); }, 5);
}

TEST_F(MoveOrdererTest, EvasionsByScore) {
    HistoryTable[W_KNIGHT][SQ_E2] = 40;
    HistoryTable[W_BISHOP][SQ_E2] = 35;
    HistoryTable[W_KING][SQ_D1] = 30;
    HistoryTable[W_KING][SQ_D2] = 20;
    HistoryTable[W_KING][SQ_F1] = 10;
    HistoryTable[W_KING][SQ_F2] = 5;
    const std::vector<std::string> by_score = {"b5e8", "c3e2", "b5e2", "e1d1", "e1d2", "e1f1", "e1f2", "c3e4"};
    EXPECT_EQ(names(main_order(EVASION_FEN, MOVE_NONE, 4)), by_score);
    // The same from the quiescence search.
    EXPECT_EQ(names(quiescence_order(EVASION_FEN, MOVE_NONE, 0)), by_score);
    EXPECT_EQ(names(quiescence_order(EVASION_FEN, MOVE_NONE, -7, SQ_E8)), by_score);

    const std::vector<std::string> tt_first = {"e1f2", "b5e8", "c3e2", "b5e2", "e1d1", "e1d2", "e1f1", "c3e4"};
    EXPECT_EQ(names(main_order(EVASION_FEN, mv("e1f2"), 4)), tt_first);
    // A TT move that does not meet the check is dropped.
    EXPECT_EQ(names(main_order(EVASION_FEN, mv("c3d5"), 4)), by_score);
}

TEST_F(MoveOrdererTest, PickingTheBestSwapsAndPrefersTheEarliestOnTies) {
    // Generated: e1d1 e1f1 e1d2 e1f2 c3e2 c3e4 b5e2 b5e8, all quiet scores 0.
    // Taking b5e8 first swaps e1d1 to the end of the list.
    const std::vector<std::string> expected = {"b5e8", "e1f1", "e1d2", "e1f2", "c3e2", "b5e2", "e1d1", "c3e4"};
    EXPECT_EQ(names(main_order(EVASION_FEN, MOVE_NONE, 4)), expected);
}

TEST_F(MoveOrdererTest, SingleEvasionIsNotScored) {
    const char* const fen = "r6k/8/8/8/8/8/1P6/K7 w - - 0 1";
    constexpr int UNTOUCHED = 0x5A5A5A;
    orderer_.moves[0].score = UNTOUCHED;
    orderer_init_main(orderer_, board(fen), MOVE_NONE, 4, HistoryTable, frames_[0].killers, frames_[0].killers,
                      node());
    EXPECT_EQ(move_name(orderer_next_move(orderer_)), "a1b1");
    EXPECT_EQ(orderer_.moves[0].score, UNTOUCHED);
    EXPECT_EQ(orderer_next_move(orderer_), MOVE_NONE);
}

TEST_F(MoveOrdererTest, QuiescenceSequencesByDepth) {
    expect_quiescence_orders({
        {"checks: captures, then quiet checks", CAPTURES_FEN, 0, MOVE_NONE, SQ_NONE,
         {"b2c3", "e4d5", "h3d7", "a1a6", "h5f6", "h5g7"}},
        {"checks: a capture as TT move", CAPTURES_FEN, 2, mv("a1a6"), SQ_NONE,
         {"a1a6", "b2c3", "e4d5", "h3d7", "h5f6", "h5g7"}},
        {"checks: a check as TT move", CAPTURES_FEN, 0, mv("h5g7"), SQ_NONE,
         {"h5g7", "b2c3", "e4d5", "h3d7", "a1a6", "h5f6"}},
        {"no checks", CAPTURES_FEN, -1, MOVE_NONE, SQ_NONE, {"b2c3", "e4d5", "h3d7", "a1a6"}},
        {"no checks: a quiet TT move", CAPTURES_FEN, -4, mv("g1h1"), SQ_NONE, {"g1h1", "b2c3", "e4d5", "h3d7", "a1a6"}},
        {"no checks: TT move not pseudo-legal", CAPTURES_FEN, -2, mv("h5h7"), SQ_NONE,
         {"b2c3", "e4d5", "h3d7", "a1a6"}},
        {"recaptures only, never the TT move", CAPTURES_FEN, -5, mv("b2c3"), SQ_D5, {"e4d5"}},
        {"recaptures on another square", CAPTURES_FEN, -9, MOVE_NONE, SQ_A6, {"a1a6"}},
        {"nothing to recapture", CAPTURES_FEN, -5, MOVE_NONE, SQ_H8, {}},
    });
}

TEST_F(MoveOrdererTest, ProbeCutKeepsCapturesAboveTheThreshold) {
    expect_probcut_orders({
        {"a TT capture above the threshold", mv("b2c3"), NO_PIECE_TYPE, {"b2c3"}},
    });
}

TEST_F(MoveOrdererTest, CaptureScoresByVictimAttackerAndSpecialMoves) {
    // En passant on d6, a capture-promotion and a plain promotion.
    board("1r2k3/P7/8/2pP4/8/8/8/4K3 w - c6 0 1");
    orderer_init_quiescence(orderer_, board_, MOVE_NONE, -1, HistoryTable, SQ_NONE);
    const std::vector<Move> order = drain_orderer(orderer_);
    // axb8=Q: rook 1270 - 1 + queen 2521 - 198; a8=Q: 2521 - 198 - 1;
    // dxc6 en passant: 0 - 1 + 198.
    const std::vector<std::string> expected = {"a7b8q", "a7a8q", "d5c6"};
    EXPECT_EQ(names(order), expected);

    orderer_init_quiescence(orderer_, board_, MOVE_NONE, -1, HistoryTable, SQ_NONE);
    orderer_next_stage(orderer_);
    ASSERT_EQ(orderer_.stage, ORDER_QUIESCE_CAPTURES);
    std::vector<int> scores;
    for (ScoredMove* p = orderer_.moves; p != orderer_.end; ++p) scores.push_back(p->score);
    std::sort(scores.begin(), scores.end());
    EXPECT_EQ(scores, (std::vector<int>{197, 2322, 3592}));
}

TEST_F(MoveOrdererTest, SortKeepsEqualScoresInOrder) {
    ScoredMove list[] = {{Move(1), 5}, {Move(2), 7}, {Move(3), 5}, {Move(4), -1}, {Move(5), 7}, {Move(6), 5}};
    sort_scored_moves(list, list + 6);
    const Move expected[] = {Move(2), Move(5), Move(1), Move(3), Move(6), Move(4)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list[i].move, expected[i]) << i;
}

class RecordCutoffTest : public MoveOrdererTest {};

TEST_F(RecordCutoffTest, HistoryStaysWithinItsRange) {
    // The bonus depth * depth applies only when the result stays within -249..249.
    const struct {
        Depth depth;
        int before;
        int after_bonus;
        int after_malus;
    } cases[] = {
        {15, 24, 249, -201},  {15, 25, 25, -200},   {15, -249, -24, -249}, {15, 0, 225, -225},
        {16, -7, 249, -7},    {16, -6, -6, -6},     {16, 7, 7, -249},      {16, 6, 6, 6},
        {16, -249, 7, -249},  {23, 0, 0, 0},        {23, 249, 249, 249},   {1, 249, 249, 248},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " entry " << c.before);
        clear_statistics_tables();
        board(CAPTURES_FEN);
        HistoryTable[W_KING][SQ_H1] = c.before;  // the cut-off move g1h1
        HistoryTable[W_PAWN][SQ_B3] = c.before;  // a quiet move tried before it
        const Move before[1] = {mv("b2b3")};
        record_cutoff_move(board_, node(), mv("g1h1"), c.depth, before, 1);
        EXPECT_EQ(HistoryTable[W_KING][SQ_H1], c.after_bonus);
        EXPECT_EQ(HistoryTable[W_PAWN][SQ_B3], c.after_malus);
    }
}

TEST_F(RecordCutoffTest, KillersCounterAndFollowUpMoves) {
    board(CAPTURES_FEN);
    SearchFrame* f = node();
    (f - 1)->current_move = mv("d7d5");  // black's last move: a pawn now on d5
    (f - 1)->tt_move = mv("d7d5");
    (f - 2)->current_move = mv("e2e4");  // white's move before it

    record_cutoff_move(board_, f, mv("g1h1"), 4, nullptr, 0);
    record_cutoff_move(board_, f, mv("b2b3"), 4, nullptr, 0);
    record_cutoff_move(board_, f, mv("b2b3"), 4, nullptr, 0);  // already first: nothing moves
    EXPECT_EQ(f->killers[0], mv("b2b3"));
    EXPECT_EQ(f->killers[1], mv("g1h1"));
    EXPECT_EQ(CounterMoveTable[B_PAWN][SQ_D5][0], mv("b2b3"));
    EXPECT_EQ(CounterMoveTable[B_PAWN][SQ_D5][1], mv("g1h1"));
    EXPECT_EQ(FollowupTable[W_PAWN][SQ_E4][0], mv("b2b3"));
    EXPECT_EQ(FollowupTable[W_PAWN][SQ_E4][1], mv("g1h1"));
    EXPECT_EQ(HistoryTable[W_PAWN][SQ_B3], 32);

    // The follow-up needs the previous move to have been its node's TT move;
    // neither table follows a null move.
    clear_statistics_tables();
    (f - 1)->tt_move = MOVE_NONE;
    record_cutoff_move(board_, f, mv("g1h1"), 4, nullptr, 0);
    EXPECT_EQ(CounterMoveTable[B_PAWN][SQ_D5][0], mv("g1h1"));
    EXPECT_EQ(FollowupTable[W_PAWN][SQ_E4][0], MOVE_NONE);

    clear_statistics_tables();
    (f - 1)->current_move = MOVE_NULL;
    (f - 1)->tt_move = MOVE_NULL;
    record_cutoff_move(board_, f, mv("g1h1"), 4, nullptr, 0);
    for (int p = 0; p < PIECE_NB; ++p)
        for (int s = 0; s < SQUARE_NB; ++s) {
            ASSERT_EQ(CounterMoveTable[p][s][0], MOVE_NONE);
        }
    EXPECT_EQ(FollowupTable[W_PAWN][SQ_E4][0], mv("g1h1"));
}

TEST(MovePair, NewMoveFirstAndNoRepeats) {
    Move pair[2] = {MOVE_NONE, MOVE_NONE};
    update_move_pair(pair, Move(100));
    update_move_pair(pair, Move(100));
    EXPECT_EQ(pair[0], Move(100));
    EXPECT_EQ(pair[1], MOVE_NONE);
    update_move_pair(pair, Move(200));
    update_move_pair(pair, Move(300));
    EXPECT_EQ(pair[0], Move(300));
    EXPECT_EQ(pair[1], Move(200));
}

}  // namespace
