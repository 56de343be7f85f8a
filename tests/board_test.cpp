// Board set-up from FEN text, FEN out, the diagram, mirroring and copying.
#include <gtest/gtest.h>

#include <sstream>

#include "core/attacks.h"
#include "core/board.h"
#include "core/fen_check.h"
#include "core/make_move.h"
#include "tests/board_support.h"

namespace {

// GoogleTest builds a new fixture, and so a new Board, for each test. Within a test the same board
// is loaded again and again, so the checks also rely on set_from_fen leaving nothing behind from
// the position before.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { ensure_core_tables(); }
    Board board;
};

// Each text is already in the form fen_text writes, so reading and writing must give it back
// unchanged. In the "r1k1r2q" case the corner h1 holds a queen, so "K" has to find the rook on e1.
// The Chess960 cases write rook files instead of KQkq, and the en-passant squares survive because
// a pawn stands ready to capture.
TEST_F(BoardTest, FenRoundTrips) {
    struct Case {
        const char* fen;
        bool chess960;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", false},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", false},
        {"rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b Kq d3 0 3", false},
        {"r1k1r2q/p1ppp1pp/8/8/8/8/P1PPP1PP/R1K1R2Q w KQkq - 0 1", false},
        {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true},
        {"2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9", true},
        {"4k3/8/8/8/8/8/8/4K2R b K - 99 120", false},
    };
    for (const Case& c : cases) {
        set_from_fen(board, c.fen, c.chess960, nullptr);
        EXPECT_EQ(fen_text(board), c.fen);
        EXPECT_TRUE(board_is_consistent(board)) << c.fen;
    }
}

// The ply is twice the move number less one, plus one when Black is to move: move 40 for White
// gives 78, and move 5 for Black gives 9. Move number 0 counts as 1, so the written text may
// differ from the one read. The clamp holds the move number at 1 << 29, or 536870912, whose ply
// still fits in an int.
TEST_F(BoardTest, MoveNumberGivesGamePly) {
    struct Case {
        const char* fen;
        int game_ply;
        const char* written;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 b - - 0 1", 1, "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 3 40", 78, "4k3/8/8/8/8/8/8/4K3 w - - 3 40"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", 0, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 b - - 0 0", 1, "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 7", 0, "4k3/8/8/8/8/8/8/4K3 w - - 7 1"},
        {"4k3/8/8/8/8/8/8/4K3 b -", 1, "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        // A counter that cannot be read leaves both counters 0.
        {"4k3/8/8/8/8/8/8/4K3 w - - x 30", 0, "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        // A side letter other than "w" means black.
        {"4k3/8/8/8/8/8/8/4K3 x - - 0 5", 9, "4k3/8/8/8/8/8/8/4K3 b - - 0 5"},
        // Move numbers too large to double are clamped.
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 99999999999", 2 * ((1 << 29) - 1),
         "4k3/8/8/8/8/8/8/4K3 w - - 0 536870912"},
    };
    for (const Case& c : cases) {
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(board.game_ply, c.game_ply) << c.fen;
        EXPECT_EQ(fen_text(board), c.written) << c.fen;
    }
}

// The square is kept only when a pawn of the side to move attacks it. After e2-e4 that takes a
// black pawn on d4 or f4. In the fourth case White's pawn stands on d4 rather than d5, so e6 is
// dropped although Black's pawn is on e5.
TEST_F(BoardTest, EnPassantSquareNeedsACapturingPawn) {
    struct Case {
        const char* fen;
        Square expected;
    };
    const Case cases[] = {
        // No black pawn on d4 or f4.
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", SQ_NONE},
        {"rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", SQ_E3},
        {"rnbqkbnr/pppp1ppp/8/3Pp3/8/8/PPP1PPPP/RNBQKBNR w KQkq e6 0 1", SQ_E6},
        {"rnbqkbnr/pppp1ppp/8/4p3/3P4/8/PPP1PPPP/RNBQKBNR w KQkq e6 0 1", SQ_NONE},
        // Ranks other than 3 and 6 are not en-passant squares.
        {"rnbqkbnr/pppp1ppp/8/3Pp3/8/8/PPP1PPPP/RNBQKBNR w KQkq e5 0 1", SQ_NONE},
    };
    for (const Case& c : cases) {
        set_from_fen(board, c.fen, false, nullptr);
        EXPECT_EQ(board.state->en_passant_square, c.expected) << c.fen;
        if (c.expected == SQ_NONE) {
            // The dash directly before the counters can only be the en-passant field, so finding
            // this text shows that the dropped square is not written either.
            EXPECT_NE(fen_text(board).find(" - 0 1"), std::string::npos);
        }
    }
}

TEST_F(BoardTest, CastlingPathsAndMasks) {
    // Both spellings of the rights must lead to the same board; "HAha" names the files of the
    // rooks even though Chess960 is off.
    for (const char* fen : {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1"}) {
        set_from_fen(board, fen, false, nullptr);
        EXPECT_EQ(board.state->castling_rights, ALL_CASTLING);
        EXPECT_EQ(board.castling_path[WHITE_KING_SIDE], squares_of({SQ_F1, SQ_G1}));
        // B1 belongs to the path although the king never crosses it, because the rook does on its
        // way from a1 to d1.
        EXPECT_EQ(board.castling_path[WHITE_QUEEN_SIDE], squares_of({SQ_B1, SQ_C1, SQ_D1}));
        EXPECT_EQ(board.castling_path[BLACK_KING_SIDE], squares_of({SQ_F8, SQ_G8}));
        EXPECT_EQ(board.castling_path[BLACK_QUEEN_SIDE], squares_of({SQ_B8, SQ_C8, SQ_D8}));
        EXPECT_EQ(board.castling_rook_square[WHITE_KING_SIDE], SQ_H1);
        EXPECT_EQ(board.castling_rook_square[WHITE_QUEEN_SIDE], SQ_A1);
        EXPECT_EQ(board.castling_rook_square[BLACK_KING_SIDE], SQ_H8);
        EXPECT_EQ(board.castling_rook_square[BLACK_QUEEN_SIDE], SQ_A8);
        // The king's square carries both rights of its side, a rook's square only the one right
        // that needs that rook, and each other square 0.
        for (Square s = SQ_A1; s <= SQ_H8; ++s) {
            int expected = 0;
            if (s == SQ_E1) expected = WHITE_KING_SIDE | WHITE_QUEEN_SIDE;
            if (s == SQ_H1) expected = WHITE_KING_SIDE;
            if (s == SQ_A1) expected = WHITE_QUEEN_SIDE;
            if (s == SQ_E8) expected = BLACK_KING_SIDE | BLACK_QUEEN_SIDE;
            if (s == SQ_H8) expected = BLACK_KING_SIDE;
            if (s == SQ_A8) expected = BLACK_QUEEN_SIDE;
            EXPECT_EQ(board.castling_mask[s], expected) << square_name(s);
        }
        EXPECT_EQ(fen_text(board), "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
        // Only the flag changes here, so the notation depends on it alone and the rights stay as
        // they are. The second pass expects "KQkq" again at first, which holds only if
        // set_from_fen puts the flag back.
        board.chess960 = true;
        EXPECT_EQ(fen_text(board), "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1");
    }
}

TEST_F(BoardTest, CastlingLetterScanAndChess960Paths) {
    // "K" takes the rook nearest the h-file corner; in Chess960 the path
    // spans king and rook routes without their own squares.
    set_from_fen(board, "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w KQkq - 0 1", true, nullptr);
    EXPECT_EQ(board.castling_rook_square[WHITE_KING_SIDE], SQ_G1);
    EXPECT_EQ(board.castling_rook_square[WHITE_QUEEN_SIDE], SQ_B1);
    // The king goes from e1 to g1 and the rook from g1 to f1. G1 is the castling rook's own
    // square, so only f1 has to be empty.
    EXPECT_EQ(board.castling_path[WHITE_KING_SIDE], squares_of({SQ_F1}));
    // The king goes from e1 to c1 and the rook from b1 to d1, which leaves c1 and d1 once their
    // own squares are taken out.
    EXPECT_EQ(board.castling_path[WHITE_QUEEN_SIDE], squares_of({SQ_C1, SQ_D1}));
    EXPECT_EQ(fen_text(board), "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w GBgb - 0 1");

    // King on f1 with its rook on g1: the path holds no square at all.
    set_from_fen(board, "5kr1/8/8/8/8/8/8/5KR1 w Gg - 0 1", true, nullptr);
    // King and rook trade places, f1 to g1 and g1 to f1, so each route lies on the two squares
    // they already occupy.
    EXPECT_EQ(board.castling_path[WHITE_KING_SIDE], 0u);
    EXPECT_EQ(board.castling_path[BLACK_KING_SIDE], 0u);

    // A "K" with no rook on the back rank sets nothing and reads nothing
    // beyond the rank.
    set_from_fen(board, "4k3/8/8/8/8/8/R7/4K3 w K - 0 1", false, nullptr);
    EXPECT_EQ(board.state->castling_rights, 0);
}

// FEN text runs from rank 8 down and from the a-file to the h-file, so b1 takes the first knight
// slot and g1 the second, and a7 is the first black pawn. Slots past the count hold SQ_NONE, and
// list_index leads back from a square to its slot.
TEST_F(BoardTest, PieceListSlotsFollowPlacementOrder) {
    set_from_fen(board, START_FEN, false, nullptr);
    EXPECT_EQ(board.piece_list[WHITE][KNIGHT][0], SQ_B1);
    EXPECT_EQ(board.piece_list[WHITE][KNIGHT][1], SQ_G1);
    EXPECT_EQ(board.piece_list[BLACK][PAWN][0], SQ_A7);
    EXPECT_EQ(board.piece_list[WHITE][KNIGHT][2], SQ_NONE);
    EXPECT_EQ(board.list_index[SQ_G1], 1);
    // Type index 0 holds the total of all the side's pieces, not the count of one type.
    EXPECT_EQ(board.piece_count[WHITE][0], 16);
    EXPECT_EQ(board.start_state.previous, nullptr);
    // A fresh set-up uses the record inside the board itself, with no earlier record to go back
    // to.
    EXPECT_EQ(board.state, &board.start_state);
    EXPECT_EQ(board.state->checkers, 0u);
}

TEST_F(BoardTest, DiagramText) {
    set_from_fen(board, START_FEN, false, nullptr);
    std::ostringstream out;
    board_diagram(out, board);
    // Sixteen hex digits and the closing zero need 17 characters. The key is read from the board,
    // so the test checks how it is printed rather than its value.
    char key[17];
    std::snprintf(key, sizeof key, "%016llX", static_cast<unsigned long long>(board.state->position_key));
    const std::string rule = " +---+---+---+---+---+---+---+---+\n";
    const std::string expected = "\n" + rule + " | r | n | b | q | k | b | n | r |\n" + rule +
                                 " | p | p | p | p | p | p | p | p |\n" + rule +
                                 " |   |   |   |   |   |   |   |   |\n" + rule +
                                 " |   |   |   |   |   |   |   |   |\n" + rule +
                                 " |   |   |   |   |   |   |   |   |\n" + rule +
                                 " |   |   |   |   |   |   |   |   |\n" + rule +
                                 " | P | P | P | P | P | P | P | P |\n" + rule +
                                 " | R | N | B | Q | K | B | N | R |\n" + rule + "\nFen: " + START_FEN +
                                 "\nKey: " + key + "\nCheckers: ";
    EXPECT_EQ(out.str(), expected);
    // The stream stays in decimal.
    out << 255;
    // If the diagram left the stream in hex after printing the key, 255 would come out as FF.
    EXPECT_EQ(out.str().substr(out.str().size() - 3), "255");

    // Double check: both checkers, lowest square first, each followed by a space.
    set_from_fen(board, "4k3/8/8/8/1b6/8/8/4K1r1 w - - 0 1", false, nullptr);
    std::ostringstream check;
    board_diagram(check, board);
    const std::string text = check.str();
    // The expected ending is 17 characters long, counting its newline and the trailing space. G1
    // is square 6 and b4 is square 25, hence their order.
    EXPECT_EQ(text.substr(text.size() - 17), "\nCheckers: g1 b4 ");
}

TEST_F(BoardTest, FlipMirrorsTheBoard) {
    set_from_fen(board, START_FEN, false, nullptr);
    flip_board(board);
    EXPECT_EQ(fen_text(board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
    // The mirror swaps the side to move and keeps move number 1, so the ply goes from 0 to 1.
    EXPECT_EQ(board.game_ply, 1);
    EXPECT_EQ(board.state->castling_rights, ALL_CASTLING);

    // The third position has uneven rights: White's king-side right must pass to Black and Black's
    // queen-side right to White. A flip that left rights with their old colour would show up here.
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "rnbqkbnr/pppp1ppp/8/8/3Pp3/8/PPP1PPPP/RNBQKBNR b Kq d3 0 3",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 b - - 12 40",
    };
    for (const char* fen : fens) {
        set_from_fen(board, fen, false, nullptr);
        // The record is copied by value, because flipping rebuilds the board and a reference would
        // then show the flipped values.
        const StateRecord before = *board.state;
        flip_board(board);
        EXPECT_TRUE(board_is_consistent(board)) << fen;
        // The mirror has the opposite piece-square score and the same material.
        EXPECT_EQ(board.state->psq_score, -before.psq_score) << fen;
        EXPECT_EQ(board.state->non_pawn_material[WHITE], before.non_pawn_material[BLACK]);
        // The mirrored square differs, f6 becoming f3, so only its presence is compared. The
        // capturing pawn is mirrored along with it, so the square must neither appear nor vanish.
        EXPECT_EQ(board.state->en_passant_square == SQ_NONE, before.en_passant_square == SQ_NONE);
        flip_board(board);
        // Two flips must cancel out in the text and also in the key, which would show a difference
        // that the text does not carry.
        EXPECT_EQ(fen_text(board), fen);
        EXPECT_EQ(board.state->position_key, before.position_key);
    }

    // Chess960 file letters change colour with the pieces.
    set_from_fen(board, "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true, nullptr);
    flip_board(board);
    EXPECT_EQ(fen_text(board), "bq1bnrkr/npp1p1pp/p2p4/5p2/2P5/3PPN2/PP3PPP/BQNB1RKR b HFhf - 2 9");
    EXPECT_TRUE(board.chess960);
}

TEST_F(BoardTest, CopyIsIndependentAndKeepsHistory) {
    set_from_fen(board, START_FEN, false, nullptr);
    // The caller supplies the record for each move, and the board links them into a chain. These
    // records must outlive both boards, because the copy's history still points into them.
    StateRecord records[2];
    make_move_checked(board, make_move_word(SQ_G1, SQ_F3), records[0]);
    make_move_checked(board, make_move_word(SQ_G8, SQ_F6), records[1]);
    ASSERT_EQ(board.nodes, 2u);

    Board copy;
    copy_board(copy, board);
    // The copy keeps the latest record in its own storage instead of pointing at records[1], so
    // its current state does not depend on the other board's.
    EXPECT_EQ(copy.state, &copy.start_state);
    // The record before the latest one is shared, not copied: after two moves the link leads to
    // records[0], so the earlier positions stay reachable from the copy.
    EXPECT_EQ(copy.start_state.previous, &records[0]);
    // The node counter starts afresh in a copy, although the source has counted its two moves.
    EXPECT_EQ(copy.nodes, 0u);
    EXPECT_EQ(fen_text(copy), fen_text(board));
    EXPECT_TRUE(board_is_consistent(copy));

    StateRecord more;
    // The knight goes back to g1 on the copy alone, and the checks below find it still on f3 on
    // the original.
    make_move_checked(copy, make_move_word(SQ_F3, SQ_G1), more);
    EXPECT_EQ(piece_on(board, SQ_F3), W_KNIGHT);
    EXPECT_EQ(piece_on(copy, SQ_G1), W_KNIGHT);
    // Taking the move back must return to the copy's own record, not to one that belongs to the
    // original board.
    unmake_move(copy, make_move_word(SQ_F3, SQ_G1));
    EXPECT_EQ(copy.state, &copy.start_state);
}

// The texts are std::string because one of them holds a zero character in the middle; as a plain C
// string it would end there and lose the rest.
TEST_F(BoardTest, OddPlacementsStaySafe) {
    // Set-ups that the outside front refuses but that other callers may
    // build: pieces off the board, on taken squares or beyond the list
    // slots are ignored, never written out of bounds.
    const std::string placements[] = {
        "rk7/pppppppp/8/8/8/8/8/4K3 w - - 0 1",
        "9/9/9/9/9/9/9/9/9/9/pppppppppppppppppppp w - - 0 1",
        "//////////////////////////////////K w - - 0 1",
        "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/k7/8/8/8/K7 w - - 0 1",
        "K7/8/8/8/8/8/8/7k/PPPPPPPPPPPP w KQkq a3 0 1",
        "88888888888888888888888888888888888888888888888888888888888888888888888888888888k",
        "4k3/8/8/8/8/8/8/4K3 w KQkqABCDEFGHabcdefgh - 0 1",
        "P7/8/8/8/8/8/8/p7 w - - 0 1",
        std::string("4k3/8/8/8/8/8/8/4K2") + '\0' + "R w K - 0 1",
        "",
    };
    // These boards may lack kings or hold too many pieces, so only two things are asked of them:
    // some text comes out, and the square array and the bitboards agree on how many pieces there
    // are.
    for (const std::string& fen : placements) {
        set_from_fen(board, fen, false, nullptr);
        const std::string out = fen_text(board);
        EXPECT_FALSE(out.empty());
        int pieces = 0;
        for (Square s = SQ_A1; s <= SQ_H8; ++s) pieces += board.squares[s] != NO_PIECE;
        EXPECT_EQ(pieces, __builtin_popcountll(all_pieces(board))) << fen;
    }
    set_from_fen(board, "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/k7/8/8/8/K7 w - - 0 1", false, nullptr);
    // The text places 24 white queens, but each list has 16 slots, so the count must stop at 16
    // and the last eight queens are left out.
    EXPECT_EQ(board.piece_count[WHITE][QUEEN], 16);
}

// Only letters change; the digits and slashes that stand between piece letters in FEN text must
// come through as they are.
TEST_F(BoardTest, SwapLetterCase) {
    EXPECT_EQ(swap_letter_case('a'), 'A');
    EXPECT_EQ(swap_letter_case('Q'), 'q');
    EXPECT_EQ(swap_letter_case('/'), '/');
    EXPECT_EQ(swap_letter_case('3'), '3');
}

}  // namespace
