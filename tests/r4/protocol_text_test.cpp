// Release 4's score text, standard algebraic notation and the "go" words.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/r4/scales.h"
#include "protocol/r4/move_text.h"
#include "protocol/r4/uci.h"
#include "tests/r4/engine_tables.h"

namespace {

// Compares release 4's protocol text with exact strings and its parsers with exact moves and
// numbers. Score text is checked from bare values, without a board. The notation tests turn
// coordinate text into a move with parse_move_text and hand that move to san_text, so a parsing
// error shows up there as well. The "go" tests send words through go_limits and inspect the limits
// and the separate move list. Tests that use a board call ensure_engine_tables before setting it.
TEST(R4ScoreText, CentipawnsMatesAndBounds) {
    // The centipawn rows fit value * 100 / 198 cut toward zero: 99 gives 50, 1 gives 0 and 29899
    // gives 15100. Mate rows count moves, not plies, from 30000: 29997 is three plies away and
    // gives mate 2, while -29996 is four plies away and gives mate -2.
    const struct {
        // A value equal to alpha already counts as an upper bound and one equal to beta as a lower
        // bound; strictly between them no suffix is written.
        Value value, alpha, beta;
        const char* text;
    } cases[] = {
        {0, -100, 100, "cp 0"},
        {1, -100, 100, "cp 0"},
        {-1, -100, 100, "cp 0"},
        {99, -100, 100, "cp 50"},
        {-99, -100, 100, "cp -50"},
        {198, -1000, 1000, "cp 100"},
        {-198, -1000, 1000, "cp -100"},
        // The last centipawn value and the first mate values.
        {29899, -INFINITE_VALUE, INFINITE_VALUE, "cp 15100"},
        {-29899, -INFINITE_VALUE, INFINITE_VALUE, "cp -15100"},
        {29900, -INFINITE_VALUE, INFINITE_VALUE, "mate 50"},
        {-29900, -INFINITE_VALUE, INFINITE_VALUE, "mate -50"},
        {29999, -INFINITE_VALUE, INFINITE_VALUE, "mate 1"},
        {29997, -INFINITE_VALUE, INFINITE_VALUE, "mate 2"},
        {30000, -INFINITE_VALUE, INFINITE_VALUE, "mate 0"},
        {-30000, -INFINITE_VALUE, INFINITE_VALUE, "mate 0"},
        {-29998, -INFINITE_VALUE, INFINITE_VALUE, "mate -1"},
        {-29996, -INFINITE_VALUE, INFINITE_VALUE, "mate -2"},
        // Bounds: the beta test comes first.
        {50, 50, 100, "cp 25 upperbound"},
        {50, 0, 50, "cp 25 lowerbound"},
        {50, 50, 50, "cp 25 lowerbound"},
        {49, 50, 100, "cp 24 upperbound"},
        {101, 0, 100, "cp 51 lowerbound"},
        {29990, -INFINITE_VALUE, 29000, "mate 5 lowerbound"},
        {-29990, -29000, INFINITE_VALUE, "mate -5 upperbound"},
    };
    // The message on failure names the value and its window, since several rows share a value and
    // differ only in the bounds.
    for (const auto& c : cases)
        EXPECT_EQ(score_text(c.value, c.alpha, c.beta), c.text) << c.value << " in " << c.alpha << ".." << c.beta;
}

// The position before a move, given as FEN text and the move in
// coordinate notation, and the move's standard algebraic text.
struct SanCase {
    const char* fen;
    // Castling is given as the king's own step, such as e1g1, because these boards are set up
    // without the Chess960 flag. A promotion carries its piece letter at the end.
    const char* move;
    const char* san;
};

// The shortest origin that works is expected, file before rank. With queens on d1, d5 and h1 all
// reaching h5, the one on h1 is alone on its file (Qhh5), the one on d5 shares its file but not
// its rank (Q5h5), and the one on d1 shares its file with one and its rank with the other, so it
// needs both (Qd1h5).
const SanCase SAN_CASES[] = {
    // Origin file, rank, or the whole square tells two pieces apart.
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "f3d2", "Nfd2"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "f3g5", "Ng5"},
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a5a3", "R5a3"},
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1b1", "Rb1"},
    {"1k6/8/8/3Q4/8/8/8/K2Q3Q w - - 0 1", "d1h5", "Qd1h5"},
    {"1k6/8/8/3Q4/8/8/8/K2Q3Q w - - 0 1", "d5h5", "Q5h5"},
    {"1k6/8/8/3Q4/8/8/8/K2Q3Q w - - 0 1", "h1h5", "Qhh5"},
    // A rival that is blocked, or pinned against its king, does not count.
    {"4k3/8/8/8/R7/8/P7/R3K3 w - - 0 1", "a4a3", "Ra3"},
    {"4k3/8/8/6N1/1b6/8/3N4/4K3 w - - 0 1", "g5e4", "Ne4"},
    {"4k3/8/8/6N1/1b6/8/3N4/4K3 w - - 0 1", "g5f3", "Nf3"},
    {"4k3/8/8/6N1/8/8/3N4/4K3 w - - 0 1", "g5e4", "Nge4"},
    {"4k3/8/8/6N1/8/8/3N4/4K3 w - - 0 1", "d2f3", "Ndf3"},
    // Captures, also with disambiguation and by the king.
    {"4k3/8/8/8/8/5N2/3p4/1N2K3 w - - 0 1", "b1d2", "Nbxd2"},
    {"4k3/8/8/8/8/5N2/3p4/1N2K3 w - - 0 1", "e1d2", "Kxd2"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4e5", "e5"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4d3", "exd3"},
    // Promotions, with capture and check.
    {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8q", "exd8=Q+"},
    {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
    {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "e8=N"},
    {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8r", "exd8=R+"},
    {"4k3/8/8/8/8/8/3p4/2R3K1 b - - 0 1", "d2c1q", "dxc1=Q+"},
    {"4k3/8/8/8/8/8/3p4/2R3K1 b - - 0 1", "d2c1n", "dxc1=N"},
    {"4k3/8/8/8/8/8/3p4/2R3K1 b - - 0 1", "d2d1b", "d1=B"},
    {"4k3/8/8/8/8/8/3p4/2R3K1 b - - 0 1", "d2d1q", "d1=Q+"},
    // Check and mate.
    {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8+"},
    {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8#"},
    {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a7", "Ra7"},
    // Castling, both ways, for both colours, in Chess960 too, and mating.
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
    {"8/8/8/8/1N1B4/8/8/1k2K2R w K - 0 1", "e1g1", "O-O#"},
    {"8/8/8/8/1N1B4/8/8/1k2K2R w K - 0 1", "h1h2", "Rh2"},
    {"8/8/8/8/8/8/8/1k2K2R w K - 0 1", "e1g1", "O-O+"},
};

// Each case runs on a new board, so a move that was not taken back properly cannot disturb the
// next case.
TEST(R4SanText, EveryKindOfMove) {
    ensure_engine_tables();
    for (const SanCase& c : SAN_CASES) {
        Board board;
        set_from_fen(board, c.fen, false, nullptr);
        // Text and key are both saved because the FEN text does not show the stored key: a wrongly
        // restored key would pass the text comparison alone.
        const std::string before = fen_text(board);
        const HashKey key = board.state->position_key;
        const Move move = parse_move_text(board, c.move);
        // An assertion rather than an expectation: without a parsed move the checks below would
        // report on MOVE_NONE instead of the case.
        ASSERT_NE(move, MOVE_NONE) << c.fen << " " << c.move;
        EXPECT_EQ(san_text(board, move), c.san) << c.fen << " " << c.move;
        // The move was made and taken back inside.
        EXPECT_EQ(fen_text(board), before) << c.fen << " " << c.move;
        EXPECT_EQ(board.state->position_key, key) << c.fen << " " << c.move;
    }
}

// In Chess960 the text names the rook's square. On the king side g1 is both the rook's square and
// the king's target, so only e1b1, where the king ends on c1, tells the two readings apart.
TEST(R4SanText, ChessNineSixtyCastlingAndNoMoves) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", true, nullptr);
    EXPECT_EQ(san_text(board, parse_move_text(board, "e1g1")), "O-O");
    EXPECT_EQ(san_text(board, parse_move_text(board, "e1b1")), "O-O-O");
    // The two special move words have fixed texts and are no moves on the board.
    EXPECT_EQ(san_text(board, MOVE_NONE), "(none)");
    EXPECT_EQ(san_text(board, MOVE_NULL), "(null)");
}

// The rows pin which spellings count. Squares must be in lower case, yet the promotion letter may
// be a capital, and a promotion without its letter names no move. Castling gives the same kind of
// word, king square to rook square, from either notation, but each notation is refused in the
// other mode: e1h1 without the Chess960 flag, e1c1 with it.
TEST(R4ParseMoveText, ReadsTheLegalMoveTheTextNames) {
    ensure_engine_tables();
    const struct {
        const char* fen;
        bool chess960;
        const char* text;
        Move expected;
    } cases[] = {
        {START_FEN, false, "e2e4", make_move_word(SQ_E2, SQ_E4)},
        {START_FEN, false, "E2E4", MOVE_NONE},
        {START_FEN, false, "e7e5", MOVE_NONE},
        {START_FEN, false, "0000", MOVE_NONE},
        {START_FEN, false, "", MOVE_NONE},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8Q", make_move_word(PROMOTION, SQ_A7, SQ_A8, QUEEN)},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8n", make_move_word(PROMOTION, SQ_A7, SQ_A8, KNIGHT)},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8", MOVE_NONE},
        {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", false, "d5e6", make_move_word(EN_PASSANT, SQ_D5, SQ_E6)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1g1", make_move_word(CASTLING, SQ_E1, SQ_H1)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1h1", MOVE_NONE},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1a1", make_move_word(CASTLING, SQ_E1, SQ_A1)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1c1", MOVE_NONE},
    };
    for (const auto& c : cases) {
        Board board;
        // The flag passed here decides which castling spelling the parser accepts, so it has to
        // come from the row.
        set_from_fen(board, c.fen, c.chess960, nullptr);
        EXPECT_EQ(parse_move_text(board, c.text), c.expected) << c.fen << " '" << c.text << "'";
    }
}

// "go" words read into the limits and the search-move list, without
// starting a search.
SearchLimits go_limits(const std::string& words, std::vector<Move>& search_moves) {
    ensure_engine_tables();
    Board board;
    set_from_fen(board, START_FEN, false, nullptr);
    std::istringstream stream(words);
    return parse_go_limits(board, stream, search_moves);
}

TEST(R4GoLimits, ReadsEveryFieldWithNodesInThirtyTwoBits) {
    std::vector<Move> moves;
    SearchLimits l = go_limits("wtime 300000 btime -5 winc 2000 binc 1000 movestogo 40 depth 7 movetime 1500 "
                               "mate 3 nodes 2000000000 infinite ponder",
                               moves);
    EXPECT_EQ(l.time[WHITE], 300000);
    // A negative clock is kept as sent, not raised to zero.
    EXPECT_EQ(l.time[BLACK], -5);
    EXPECT_EQ(l.increment[WHITE], 2000);
    EXPECT_EQ(l.increment[BLACK], 1000);
    EXPECT_EQ(l.moves_to_go, 40);
    EXPECT_EQ(l.depth, 7);
    EXPECT_EQ(l.move_time, 1500);
    EXPECT_EQ(l.mate, 3);
    // Two thousand million still fits a signed 32-bit number, whose largest value is 2147483647.
    EXPECT_EQ(l.nodes, 2000000000);
    EXPECT_EQ(l.infinite, 1);
    EXPECT_EQ(l.ponder.load(), 1);
    EXPECT_TRUE(moves.empty());
    // Both clocks are set, but a depth, node, time or mate limit or "infinite" is enough to switch
    // time management off.
    EXPECT_FALSE(l.uses_time_management());

    // A copy keeps every field, the atomic one too.
    SearchLimits copy;
    // Assignment and copy construction are separate operations and are tested separately. A
    // std::atomic member cannot be copied implicitly, so a field added to SearchLimits may have to
    // be carried over by hand in both.
    copy = l;
    SearchLimits constructed(l);
    for (const SearchLimits* c : {&copy, &constructed}) {
        EXPECT_EQ(c->time[BLACK], -5);
        EXPECT_EQ(c->increment[WHITE], 2000);
        EXPECT_EQ(c->moves_to_go, 40);
        EXPECT_EQ(c->depth, 7);
        EXPECT_EQ(c->nodes, 2000000000);
        EXPECT_EQ(c->move_time, 1500);
        EXPECT_EQ(c->mate, 3);
        EXPECT_EQ(c->infinite, 1);
        EXPECT_EQ(c->ponder.load(), 1);
    }
}

TEST(R4GoLimits, BadNumbersSearchmovesAndTimeManagement) {
    std::vector<Move> moves;
    // A node count beyond 32 bits is no number: the field stays 0 and the
    // rest of the line is not read.
    SearchLimits l = go_limits("nodes 5000000000 depth 3", moves);
    EXPECT_EQ(l.nodes, 0);
    EXPECT_EQ(l.depth, 0);
    // The depth was never read, so nothing limits the search and time management stays on.
    EXPECT_TRUE(l.uses_time_management());

    // The "x" is no number, which ends the reading: depth stays 0 and the valid movetime after it
    // is not seen.
    l = go_limits("foo depth x movetime 5", moves);
    EXPECT_EQ(l.depth, 0);
    EXPECT_EQ(l.move_time, 0);

    l = go_limits("wtime 1000 btime 1000", moves);
    EXPECT_TRUE(l.uses_time_management());
    // Each of these words alone must turn time management off although a clock is given.
    for (const char* words : {"depth 1", "nodes 1", "movetime 1", "mate 1", "infinite"}) {
        std::vector<Move> none;
        EXPECT_FALSE(go_limits(std::string("wtime 1000 ") + words, none).uses_time_management()) << words;
    }

    // Every word after "searchmoves" is a move; one that is no legal move
    // is kept as MOVE_NONE. The limits record holds no moves at all.
    moves.clear();
    l = go_limits("depth 2 searchmoves e2e4 zz wtime 100 g1f3", moves);
    EXPECT_EQ(l.depth, 2);
    // The pair "wtime 100" came after "searchmoves" and was taken as two moves, so the clock is
    // untouched. With "zz" that makes the three MOVE_NONE entries between the two real moves.
    EXPECT_EQ(l.time[WHITE], 0);
    EXPECT_EQ(moves, (std::vector<Move>{make_move_word(SQ_E2, SQ_E4), MOVE_NONE, MOVE_NONE, MOVE_NONE,
                                        make_move_word(SQ_G1, SQ_F3)}));
}

}  // namespace
