/*
 * Checks the text side of the protocol: scores and moves written out, and move text read back
 * against a board. The score and notation tests work on bare values and move words, so they need
 * no position. The parsing tests build the engine tables first, then set up a board whose chess960
 * flag decides which castling spelling is accepted. The last test joins both directions by writing
 * candidate moves and parsing them again.
 */
#include <gtest/gtest.h>

#include "core/bitboard.h"
#include "core/board.h"
#include "core/keys.h"
#include "protocol/move_text.h"
#include "tests/engine_tables.h"

namespace {

// Called at the start of each test that sets up a board, before `set_from_fen`.
void build_tables_once() { ensure_engine_tables(); }

// Centipawns are value * 100 / 258 cut towards zero: 129 gives 50, and 1 and -1 both give 0. From
// 31872 up the text counts moves to mate, (32000 - value + 1) / 2, so 31997 gives 4 / 2 = 2. On
// the losing side it is (32000 + value) / 2 with a minus sign: -31997 gives 3 / 2 = 1, hence "mate
// -1", and -31999 gives 0, written without a sign.
TEST(ScoreText, CentipawnsAndMateDistances) {
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {0, "cp 0"},
        {1, "cp 0"},
        {-1, "cp 0"},
        {129, "cp 50"},
        {-129, "cp -50"},
        {258, "cp 100"},
        {-258, "cp -100"},
        {31871, "cp 12353"},
        {-31871, "cp -12353"},
        {31872, "mate 64"},
        {-31872, "mate -64"},
        {31999, "mate 1"},
        {31998, "mate 1"},
        {31997, "mate 2"},
        {32000, "mate 0"},
        {-32000, "mate 0"},
        {-31999, "mate 0"},
        {-31998, "mate -1"},
        {-31997, "mate -1"},
        {-31996, "mate -2"},
    };
    for (const auto& c : cases) EXPECT_EQ(score_text(c.value), c.text) << c.value;
}

// Castling text depends on the flag. Without chess960 the king's target is written, on the g file
// when the rook stands to its right and on the c file when it stands to its left, whatever the
// king's start: b1 with a rook on c1 gives "b1g1". With chess960 the stored king and rook squares
// are written as they are. En passant carries no mark of its own.
TEST(MoveText, CoordinateNotation) {
    const struct {
        Move move;
        bool chess960;
        const char* text;
    } cases[] = {
        {MOVE_NONE, false, "(none)"},
        {MOVE_NULL, false, "0000"},
        {MOVE_NULL, true, "0000"},
        {make_move_word(SQ_E2, SQ_E4), false, "e2e4"},
        {make_move_word(SQ_A1, SQ_H8), true, "a1h8"},
        {make_move_word(PROMOTION, SQ_E7, SQ_E8, QUEEN), false, "e7e8q"},
        {make_move_word(PROMOTION, SQ_B7, SQ_A8, KNIGHT), false, "b7a8n"},
        {make_move_word(PROMOTION, SQ_H2, SQ_H1, ROOK), false, "h2h1r"},
        {make_move_word(PROMOTION, SQ_C2, SQ_D1, BISHOP), true, "c2d1b"},
        {make_move_word(EN_PASSANT, SQ_E5, SQ_D6), false, "e5d6"},
        // Castling is stored as the king taking its own rook.
        {make_move_word(CASTLING, SQ_E1, SQ_H1), false, "e1g1"},
        {make_move_word(CASTLING, SQ_E1, SQ_A1), false, "e1c1"},
        {make_move_word(CASTLING, SQ_E8, SQ_H8), false, "e8g8"},
        {make_move_word(CASTLING, SQ_E8, SQ_A8), false, "e8c8"},
        {make_move_word(CASTLING, SQ_E1, SQ_H1), true, "e1h1"},
        {make_move_word(CASTLING, SQ_E8, SQ_A8), true, "e8a8"},
        {make_move_word(CASTLING, SQ_B1, SQ_C1), false, "b1g1"},
        {make_move_word(CASTLING, SQ_B1, SQ_A1), false, "b1c1"},
        {make_move_word(CASTLING, SQ_F8, SQ_G8), true, "f8g8"},
    };
    for (const auto& c : cases) EXPECT_EQ(move_text(c.move, c.chess960), c.text) << c.text;
}

// The corners h1 and a8 would trade places if file and rank were swapped, and e4 would turn into
// d5.
TEST(MoveText, SquareNames) {
    EXPECT_EQ(square_text(SQ_A1), "a1");
    EXPECT_EQ(square_text(SQ_H1), "h1");
    EXPECT_EQ(square_text(SQ_A8), "a8");
    EXPECT_EQ(square_text(SQ_H8), "h8");
    EXPECT_EQ(square_text(SQ_E4), "e4");
}

// Text that matches no legal move gives MOVE_NONE, be it empty, too long, in capitals or a move of
// the wrong side. A promotion must name its piece, so "a7a8" alone is refused, while 'Q' and 'q'
// read the same. Castling is accepted only in the spelling of the board's mode: "e1g1" without
// chess960, "e1h1" with it, each giving the same king-takes-rook word.
TEST(ParseMoveText, ReadsTheLegalMoveTheTextNames) {
    build_tables_once();
    const struct {
        const char* fen;
        bool chess960;
        const char* text;
        Move expected;
    } cases[] = {
        {START_FEN, false, "e2e4", make_move_word(SQ_E2, SQ_E4)},
        {START_FEN, false, "g1f3", make_move_word(SQ_G1, SQ_F3)},
        {START_FEN, false, "E2E4", MOVE_NONE},  // only a fifth character is lower-cased
        {START_FEN, false, "e2e5", MOVE_NONE},
        {START_FEN, false, "e7e5", MOVE_NONE},  // not the side to move
        {START_FEN, false, "0000", MOVE_NONE},
        {START_FEN, false, "", MOVE_NONE},
        {START_FEN, false, "e2e4 ", MOVE_NONE},
        {START_FEN, false, "e2e41", MOVE_NONE},
        {START_FEN, false, "e2e4q", MOVE_NONE},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8q", make_move_word(PROMOTION, SQ_A7, SQ_A8, QUEEN)},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8Q", make_move_word(PROMOTION, SQ_A7, SQ_A8, QUEEN)},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8N", make_move_word(PROMOTION, SQ_A7, SQ_A8, KNIGHT)},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8r", make_move_word(PROMOTION, SQ_A7, SQ_A8, ROOK)},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8b", make_move_word(PROMOTION, SQ_A7, SQ_A8, BISHOP)},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8", MOVE_NONE},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", false, "a7a8k", MOVE_NONE},
        {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", false, "d5e6", make_move_word(EN_PASSANT, SQ_D5, SQ_E6)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1g1", make_move_word(CASTLING, SQ_E1, SQ_H1)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1c1", make_move_word(CASTLING, SQ_E1, SQ_A1)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, "e1h1", MOVE_NONE},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", false, "e8g8", make_move_word(CASTLING, SQ_E8, SQ_H8)},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", false, "e8c8", make_move_word(CASTLING, SQ_E8, SQ_A8)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1h1", make_move_word(CASTLING, SQ_E1, SQ_H1)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1a1", make_move_word(CASTLING, SQ_E1, SQ_A1)},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, "e1g1", MOVE_NONE},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", true, "e8a8", make_move_word(CASTLING, SQ_E8, SQ_A8)},
    };
    for (const auto& c : cases) {
        Board board;
        set_from_fen(board, c.fen, c.chess960, nullptr);
        // The quotes make an empty text or a trailing space visible in the failure message.
        EXPECT_EQ(parse_move_text(board, c.text), c.expected) << c.fen << " '" << c.text << "'";
    }
}

// Tries every pair of squares as a normal and as a castling word and counts those that come back
// unchanged. The position has 48 legal moves, 46 normal and 2 castling, with no promotion or en
// passant, so these two kinds cover them all. An illegal word fails to match, since the parser
// returns MOVE_NONE or a different, legal move: a normal e1g1 word without chess960 reads back as
// castling and is not counted.
TEST(ParseMoveText, EveryLegalMoveReadsBackFromItsText) {
    build_tables_once();
    for (bool chess960 : {false, true}) {
        Board board;
        set_from_fen(board, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", chess960,
                     nullptr);
        int moves = 0;
        for (Square from = SQ_A1; from <= SQ_H8; ++from)
            for (Square to = SQ_A1; to <= SQ_H8; ++to)
                for (MoveKind kind : {NORMAL, CASTLING}) {
                    Move m = make_move_word(kind, from, to);
                    // A failed parse returns MOVE_NONE, so a word with equal squares that had that
                    // value would be counted as read back.
                    if (from == to) continue;
                    Move parsed = parse_move_text(board, move_text(m, chess960));
                    if (parsed == m) ++moves;
                }
        // The total must be the same in both modes, as only the spelling of castling changes, not
        // the moves themselves.
        EXPECT_EQ(moves, 48) << chess960;
    }
}

}  // namespace
