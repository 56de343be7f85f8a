// Release 5's move generation: release 4's kinds with release 6's evasions,
// legal filter and castling, checked case by case, against each other over
// random games, and against release 4's order out of check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "protocol/san_text.h"
#include "tests/engine_tables.h"
#include "tests/movegen_checks.h"
#include "tests/move_support.h"
#include "tests/transcript_support.h"

namespace {

class R5Movegen : public ::testing::Test {
protected:
    void SetUp() override { ensure_engine_tables(); }
    Board board;
    void set(const char* fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
};

TEST_F(R5Movegen, EvasionsAndTheirLegalRest) {
    struct Case {
        const char* fen;
        std::vector<Move> evasions;
        std::vector<Move> legal;
    } cases[] = {
        // The king keeps off the checking rook's whole line, e1 behind it too;
        // d3 and f3 wait for the legality test.
        {"4k3/8/8/8/8/4r3/4K3/8 w - - 0 1", mvs({"e2d1", "e2f1", "e2d2", "e2f2", "e2d3", "e2e3", "e2f3"}),
         mvs({"e2d1", "e2f1", "e2d2", "e2f2", "e2e3"})},
        // A knight forbids no square by its line: king steps and the capture;
        // the attacked f2 leaves and the last move takes its place.
        {"4k3/8/8/8/8/3n4/8/1B2K3 w - - 0 1", mvs({"e1d1", "e1f1", "e1d2", "e1e2", "e1f2", "b1d3"}),
         mvs({"e1d1", "e1f1", "e1d2", "e1e2", "b1d3"})},
        // Double check: king steps only, although the knight could take a checker.
        {"4k3/8/8/8/8/3n4/1N6/r3K3 w - - 0 1", mvs({"e1d2", "e1e2", "e1f2"}), mvs({"e1d2", "e1e2"})},
        // One slider: king steps, then the pawn block, then knight moves onto
        // the line, lowest destination first.
        {"4k3/8/8/b7/8/8/2P5/1N2K3 w - - 0 1", mvs({"e1d1", "e1f1", "e1e2", "e1f2", "c2c3", "b1d2", "b1c3"}),
         mvs({"e1d1", "e1f1", "e1e2", "e1f2", "c2c3", "b1d2", "b1c3"})},
    };
    for (const Case& c : cases) {
        set(c.fen);
        ASSERT_TRUE(in_check(board)) << c.fen;
        EXPECT_EQ(names(run(generate_evasions, board)), names(c.evasions)) << c.fen;
        EXPECT_EQ(names(run(generate_legal, board)), names(c.legal)) << c.fen;
    }
}

TEST_F(R5Movegen, CastlingRules) {
    struct Case {
        const char* fen;
        bool chess960;
        Move castling;
        bool generated;
    } cases[] = {
        // With the rook gone from b1 the queen on a1 would reach c1.
        {"k7/8/8/8/8/8/8/qR1K4 w B - 0 1", true, mv("d1b1c"), false},
        {"k7/8/8/8/8/8/8/1R1K4 w B - 0 1", true, mv("d1b1c"), true},
        {"k7/8/8/8/8/8/8/rR1K4 w B - 0 1", true, mv("d1b1c"), false},
        // Standard chess: a square the king crosses is attacked, on one side only.
        {"r3k2r/8/8/8/8/7b/8/R3K2R w KQkq - 0 1", false, mv("e1h1c"), false},
        {"r3k2r/8/8/8/8/7b/8/R3K2R w KQkq - 0 1", false, mv("e1a1c"), true},
        // b1 may be attacked on the queen side: the king does not cross it.
        {"1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", false, mv("e1a1c"), true},
    };
    for (const Case& c : cases) {
        set(c.fen, c.chess960);
        EXPECT_EQ(LegalMoveArray(board).contains(c.castling), c.generated) << c.fen;
    }
}

// A quiet check by castling needs the castled rook to give the check.
TEST_F(R5Movegen, CheckingCastling) {
    struct Case {
        const char* fen;
        bool chess960;
        Move castling;
        bool checks;
    } cases[] = {
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", false, mv("e1h1c"), true},
        {"6k1/8/8/8/8/8/8/4K2R w K - 0 1", false, mv("e1h1c"), false},
        {"5k2/8/8/8/8/8/8/5KR1 w G - 0 1", true, mv("f1g1c"), true},
        {"7k/8/8/8/8/8/8/5KR1 w G - 0 1", true, mv("f1g1c"), false},
        {"2k5/8/8/8/8/8/8/R3K3 w Q - 0 1", false, mv("e1a1c"), false},
        {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", false, mv("e1a1c"), true},
    };
    for (const Case& c : cases) {
        set(c.fen, c.chess960);
        ASSERT_TRUE(LegalMoveArray(board).contains(c.castling)) << c.fen;
        const std::vector<Move> checks = run(generate_quiet_checks, board);
        EXPECT_EQ(std::count(checks.begin(), checks.end(), c.castling), c.checks ? 1 : 0) << c.fen;
    }
}

TEST_F(R5Movegen, NoLegalMoveLeavesTheListEmpty) {
    for (const char* fen :
         {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "7k/8/6QK/8/8/8/8/8 b - - 0 1", "R6k/6pp/8/8/8/8/8/6K1 b - - 0 1"}) {
        set(fen);
        const LegalMoveArray legal(board);
        EXPECT_EQ(legal.size(), 0u) << fen;
        EXPECT_EQ(legal.moves[0].move, MOVE_NONE);
    }
}

TEST_F(R5Movegen, GeneratorsAgreeOverRandomGames) { check_generators_over_random_games(); }

// Out of check release 5 generates release 4's moves in release 4's order:
// the "d" texts of both programs list the same moves alike.
TEST_F(R5Movegen, LegalOrderOutOfCheckIsRelease4s) {
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    };
    std::string session;
    for (const char* fen : fens) session += std::string("position fen ") + fen + "\nd\n";
    const TranscriptLines ours = values_after(
        transcript_replies(QUARNEL_PROGRAM, "Quarnel 5 by the Quarnel developers", session + "quit\n"), "Legal moves: ");
    const TranscriptLines theirs = values_after(
        transcript_replies(QUARNEL_OTHER_PROGRAM, "Quarnel 4 by the Quarnel developers", session + "quit\n"),
        "Legal moves: ");
    ASSERT_EQ(ours.size(), std::size(fens));
    EXPECT_EQ(ours, theirs);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        set(fens[i]);
        EXPECT_EQ("\nLegal moves: " + ours[i], legal_moves_line(board)) << fens[i];
    }
}

}  // namespace
