// The rules quarnel-3's search takes from its release where the shared node
// search and driver leave a choice: the aspiration window kept off known
// wins and mates and widened from its own bounds, the "bestmove" line with
// " ponder " only for a second move, the capture of the last piece on the
// board counted as dangerous, and the quiescence futility limits. The bench
// signature guards them only where its positions happen to reach them.
#include <gtest/gtest.h>

#include <string>

#include "core/board.h"
#include "protocol/coordinate_text.h"
#include "search/r4/driver_rules.h"
#include "search/r4/search_rules.h"
#include "tests/r4/engine_tables.h"

namespace {

TEST(R3SearchRules, TheAspirationWindowStaysOffKnownWinsAndWidensFromItsBounds) {
    struct Case {
        const char* what;
        Value previous;
        int depth;
        Value alpha, beta, delta;
    };
    const Case opened[] = {
        {"depth 5 around the previous score", 40, 5, 24, 56, 16},
        {"the largest score that is no known win", -14999, 7, -15015, -14983, 16},
        {"below depth 5 the whole range", 40, 4, -INFINITE_VALUE, INFINITE_VALUE, 99},
        {"a known win", 15000, 9, -INFINITE_VALUE, INFINITE_VALUE, 99},
        {"a mate against the side to move", -29990, 9, -INFINITE_VALUE, INFINITE_VALUE, 99},
    };
    for (const Case& c : opened) {
        SCOPED_TRACE(c.what);
        // The window of an earlier line, and a delta the whole range keeps.
        Value alpha = -100, beta = 100, delta = 99;
        DriverRules::open_window(c.previous, c.depth, alpha, beta, delta);
        EXPECT_EQ(alpha, c.alpha);
        EXPECT_EQ(beta, c.beta);
        EXPECT_EQ(delta, c.delta);
    }

    struct Widening {
        const char* what;
        Value best_value;
        bool failed_low;
        Value alpha, beta, delta;
    };
    // Each from the window (24, 56) with delta 16.
    const Widening widened[] = {
        {"a fail low moves alpha out from itself, not from the value", 20, true, 8, 56, 24},
        {"a fail low far below", -400, true, 8, 56, 24},
        {"a fail high moves beta out from itself", 60, false, 24, 72, 24},
        {"a known win opens the whole range", 15000, false, -INFINITE_VALUE, INFINITE_VALUE, 16},
        {"so does a mate against the side to move", -29998, false, -INFINITE_VALUE, INFINITE_VALUE, 16},
    };
    for (const Widening& w : widened) {
        SCOPED_TRACE(w.what);
        Value alpha = 24, beta = 56, delta = 16;
        EXPECT_EQ(DriverRules::widen_window(w.best_value, alpha, beta, delta), w.failed_low);
        EXPECT_EQ(alpha, w.alpha);
        EXPECT_EQ(beta, w.beta);
        EXPECT_EQ(delta, w.delta);
    }
}

TEST(R3SearchRules, BestmoveNamesAPonderMoveOnlyWhenTheLineHasOne) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, nullptr);
    const Move e2e4 = parse_move_text(board, "e2e4");
    ASSERT_NE(e2e4, MOVE_NONE);
    const Move e7e5 = Move(make_move_word(SQ_E7, SQ_E5));

    struct Case {
        RootEntry entry;
        const char* text;
    };
    RootEntry two_moves(e2e4);
    two_moves.line = {e2e4, e7e5, MOVE_NONE};
    const Case cases[] = {
        {RootEntry(e2e4), "bestmove e2e4"},
        {two_moves, "bestmove e2e4 ponder e7e5"},
        {RootEntry(MOVE_NONE), "bestmove (none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(DriverRules::bestmove_text(c.entry, false), c.text);
}

TEST(R3SearchRules, CapturingTheLastPieceOnTheBoardIsDangerous) {
    ensure_engine_tables();
    struct Case {
        const char* fen;
        const char* move;
        bool dangerous;
    };
    const Case cases[] = {
        {"7k/8/8/4n3/3P4/8/8/K7 w - - 0 1", "d4e5", true},      // the last knight, by a pawn
        {"7k/8/8/8/8/8/1q6/K7 w - - 0 1", "a1b2", true},        // the last queen, by the king
        {"7k/8/8/4n3/8/8/8/K3R3 w - - 0 1", "e1e5", false},     // a rook stays on the board
        {"7k/8/8/4n3/3P4/8/8/K2B4 w - - 0 1", "d4e5", false},   // so does a bishop
        {"7k/8/8/4p3/3P4/8/8/K7 w - - 0 1", "d4e5", false},     // a pawn is no piece
        {"1n5k/P7/8/8/8/8/8/K7 w - - 0 1", "a7b8q", false},    // a promotion is no plain capture
        {"7k/8/8/4n3/3P4/8/8/K7 w - - 0 1", "d4d5", false},     // no capture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        const Move m = parse_move_text(board, c.move);
        ASSERT_NE(m, MOVE_NONE);
        const bool capture = move_kind(m) == NORMAL ? piece_on(board, move_to(m)) != NO_PIECE : move_kind(m) != CASTLING;
        EXPECT_EQ(SearchRules::capture_is_dangerous(board, m, capture), c.dangerous);
    }
}

TEST(R3SearchRules, QuiescenceFutilityNeedsMoreThanARookAndExchangesBelowTheHorizon) {
    ensure_engine_tables();
    struct Case {
        const char* fen;
        bool allowed;
    };
    const Case cases[] = {
        {"7k/8/8/8/8/8/8/K3R3 w - - 0 1", false},     // a rook is not enough
        {"7k/8/8/8/8/8/8/K2NR3 w - - 0 1", true},     // a rook and a knight are
        {"7k/8/8/8/8/8/8/K2NR3 b - - 0 1", false},    // the side to move's own pieces count
        {"7k/8/8/8/8/8/PPPPPPPP/K7 w - - 0 1", false},  // pawns do not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(SearchRules::quiesce_futility_allowed(board), c.allowed);
    }
    EXPECT_FALSE(SearchRules::exchange_futility_at(0));
    EXPECT_TRUE(SearchRules::exchange_futility_at(-2));
}

}  // namespace
