// Helpers for the move-orderer tests of every release: draining an orderer
// and checking that a main-search order hands out every pseudo-legal move
// exactly once. Include after the release's move_orderer.h.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "tests/board_snapshot.h"

inline std::vector<std::string> move_names(const std::vector<Move>& moves) {
    std::vector<std::string> out;
    for (Move m : moves) out.push_back(move_name(m));
    return out;
}

// Every move the orderer hands out, in order.
template <class Orderer>
std::vector<Move> drain_orderer(Orderer& orderer) {
    std::vector<Move> out;
    for (Move m; (m = orderer_next_move(orderer)) != MOVE_NONE;) {
        out.push_back(m);
        if (out.size() > 300) break;  // a runaway orderer fails the test instead of hanging
    }
    // Exhausted orderers stay exhausted.
    EXPECT_EQ(orderer_next_move(orderer), MOVE_NONE);
    EXPECT_EQ(orderer_next_move(orderer), MOVE_NONE);
    return out;
}

// Moves of one generator, in generation order.
inline std::vector<Move> generated_moves(const Board& board, ScoredMove* (*generate)(const Board&, ScoredMove*)) {
    ScoredMove list[MOVE_LIST_CAPACITY];
    ScoredMove* const end = generate(board, list);
    std::vector<Move> out;
    for (ScoredMove* p = list; p != end; ++p) out.push_back(p->move);
    return out;
}

// A main-search order hands out every pseudo-legal move exactly once.
inline void expect_every_move_once(const Board& board, std::vector<Move> order) {
    std::vector<Move> all = generated_moves(board, generate_captures);
    const std::vector<Move> quiets = generated_moves(board, generate_quiets);
    all.insert(all.end(), quiets.begin(), quiets.end());
    std::sort(all.begin(), all.end());
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, all);
}

// Positions the orderer tests of several releases read.
namespace order_fens {

// White: Kg1 Ra1 Bh3 Nh5, pawns b2 e4. Black: Ke8 Nc3, pawns a6 b7 d5 d7.
// Captures by value: bxc3, exd5, Bxd7+ (loses the bishop to the king), Rxa6
// (loses the rook to the b7 pawn). Quiet checks: Nf6+, Ng7+. Quiets as
// generated: b2b3 e4e5 b2b4 h5g3 h5f4 h5f6 h5g7 h3f1 h3g2 h3g4 h3f5 h3e6
// a1b1 .. a1f1 a1a2 .. a1a5 g1f1 g1h1 g1f2 g1g2 g1h2.
inline constexpr const char* CAPTURES = "4k3/1p1p4/p7/3p3N/4P3/2n4B/1P6/R5K1 w - - 0 1";

// A capture-promotion on b8, a quiet promotion on a8 and en passant on c6
// (the captures stage generates queen promotions only).
inline constexpr const char* PROMOTION = "1r2k3/P7/8/2pP4/8/8/8/4K3 w - c6 0 1";

}  // namespace order_fens

// "e2e4": a plain move word (no promotion, castling or en passant).
inline Move plain_move(const char* text) {
    return make_move_word(make_square(text[0] - 'a', text[1] - '1'), make_square(text[2] - 'a', text[3] - '1'));
}

// A ProbCut node of order_fens::CAPTURES after the capture of a `captured`
// (NO_PIECE_TYPE after a quiet move) with table move `tt`: the whole order.
struct ProbCutCase {
    const char* name;
    Move tt;
    PieceType captured;
    std::vector<std::string> order;
};

// A quiescence node of `fen` at `depth` with table move `tt`, recaptures
// on `recapture`: the whole order the orderer hands out.
struct QuiescenceCase {
    const char* name;
    const char* fen;
    Depth depth;
    Move tt;
    Square recapture;
    std::vector<std::string> order;
};

// The set-up the orderer tests of a release share: a board set from a FEN,
// a zeroed frame array whose third frame is the node's, and statistics
// tables cleared around each test. ENSURE_TABLES builds the release's
// start-up tables once.
template <class Frame, class Orderer, void (*ENSURE_TABLES)()>
class OrdererTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ENSURE_TABLES(); }
    void SetUp() override {
        clear_statistics_tables();
        std::memset(static_cast<void*>(frames_), 0, sizeof frames_);
    }
    void TearDown() override { clear_statistics_tables(); }

    Board& board(const char* fen) {
        set_from_fen(board_, fen, false, nullptr);
        return board_;
    }
    Frame* node() { return &frames_[2]; }

    // Every move of a quiescence node (recaptures on `recapture` only from
    // the release's recapture depth down) and of a ProbCut node after the
    // capture of a `captured`, in order.
    std::vector<Move> quiescence_order(const char* fen, Move tt, Depth depth, Square recapture = SQ_NONE) {
        orderer_init_quiescence(orderer_, board(fen), tt, depth, HistoryTable, recapture);
        return drain_orderer(orderer_);
    }
    std::vector<Move> probcut_order(const char* fen, Move tt, PieceType captured) {
        orderer_init_probcut(orderer_, board(fen), tt, HistoryTable, captured);
        return drain_orderer(orderer_);
    }

    // The table move of a main-search node of order_fens::CAPTURES searched
    // by `main_order(fen, tt, depth)` at `depth`, with history for g1h1 and
    // b2b3: one that is not pseudo-legal or is the other side's is dropped,
    // any other comes first and once; the 30 moves come all the same.
    template <class MainOrder>
    void expect_table_move_checked(MainOrder main_order, Depth depth) {
        const struct {
            const char* name;
            Move tt;
            bool dropped;
            std::vector<std::string> head;
        } cases[] = {
            {"not pseudo-legal: dropped", plain_move("d1d8"), true, {"b2c3", "e4d5", "g1h1"}},
            {"a black move: dropped", plain_move("e8f8"), true, {"b2c3", "e4d5", "g1h1"}},
            {"a winning capture", plain_move("e4d5"), false, {"e4d5", "b2c3", "g1h1"}},
            {"a losing capture", plain_move("a1a6"), false, {"a1a6", "b2c3", "e4d5", "g1h1"}},
            {"a quiet move", plain_move("g1h1"), false, {"g1h1", "b2c3", "e4d5", "b2b3"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            clear_statistics_tables();
            HistoryTable[W_KING][SQ_H1] = 100;
            HistoryTable[W_PAWN][SQ_B3] = 50;
            const std::vector<Move> order = main_order(order_fens::CAPTURES, c.tt, depth);
            ASSERT_GE(order.size(), c.head.size());
            EXPECT_EQ(move_names(std::vector<Move>(order.begin(), order.begin() + long(c.head.size()))), c.head);
            EXPECT_EQ(std::count(order.begin(), order.end(), c.tt), c.dropped ? 0 : 1);
            EXPECT_EQ(order.size(), 30u);
        }
    }

    // Only captures that win more than the threshold the captured piece
    // sets, the table move first and once when it is one of them: the cases
    // every release keeps, then the release's own.
    void expect_probcut_orders(std::initializer_list<ProbCutCase> own_cases = {}) {
        const ProbCutCase kept_cases[] = {
            // bxc3 wins 817; exd5 wins nothing.
            {"after a pawn capture", MOVE_NONE, PAWN, {"b2c3"}},
            {"the TT move first and once", plain_move("b2c3"), PAWN, {"b2c3"}},
            {"a TT capture at the threshold is dropped", plain_move("e4d5"), PAWN, {"b2c3"}},
            {"a quiet TT move is dropped", plain_move("g1h1"), PAWN, {"b2c3"}},
            // exd5 only breaks even: the c3 knight takes back.
            {"after a quiet move", MOVE_NONE, NO_PIECE_TYPE, {"b2c3"}},
            {"a TT capture that breaks even is dropped", plain_move("e4d5"), NO_PIECE_TYPE, {"b2c3"}},
            {"after a knight capture", MOVE_NONE, KNIGHT, {}},
        };
        auto check = [this](const ProbCutCase& c) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(move_names(probcut_order(order_fens::CAPTURES, c.tt, c.captured)), c.order);
        };
        for (const ProbCutCase& c : kept_cases) check(c);
        for (const ProbCutCase& c : own_cases) check(c);
    }

    void expect_quiescence_orders(std::initializer_list<QuiescenceCase> cases) {
        for (const QuiescenceCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(move_names(quiescence_order(c.fen, c.tt, c.depth, c.recapture)), c.order);
        }
    }

    Board board_;
    Frame frames_[8];
    Orderer orderer_;
};
