// Release 4's board: keys drawn from its generator, its piece-square bonus,
// the material key without kings, the "d" diagram, and make/unmake over
// random games (every field restored, incremental state equal to the state
// from scratch).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/board.h"
#include "core/fen_check.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/bitboard.h"
#include "core/r4/board.h"
#include "tests/board_snapshot.h"
#include "tests/keys_checks.h"
#include "tests/r4/core_support.h"
#include "tests/walk_starts.h"

namespace {

// Checks a board's stored keys, material and score in two ways: against values put together by
// hand for fixed positions, and against a recomputation after each step of seeded random games.
// Each test loads its positions into the fixture's board through set(), once the tables are ready.
// Moves write their state into records the test owns, so a record has to outlive its move and
// moves are taken back last first.
class R4Board : public ::testing::Test {
protected:
    // Runs before each test body. The expected keys below are read from the tables inside the
    // bodies for this reason; at namespace scope they would be read before the tables are filled.
    void SetUp() override { ensure_r4_core_tables(); }
    Board board;
    void set(const char* fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
};

TEST_F(R4Board, KeysAreDrawnInOrderFromTheGenerator) {
    ReferenceGenerator draws(73);
    // The argument is the number of outputs thrown away before the first one used. All keys share
    // one sequence, so a draw added, dropped or moved shifts the keys after it.
    check_keys_drawn_in_order(draws);
}

TEST_F(R4Board, PieceSquareBonusAndScores) {
    // Each row gives a piece, a square and its two bonus numbers. Mirrored squares with different
    // values catch a table turned upside down: the knight has -135 on a1 but -193 on h8. Pawns get
    // 0 on the first and last ranks, where none can stand.
    check_piece_square_scores({
        {PAWN, SQ_E4, 54, -8},       {PAWN, SQ_D5, 34, -8},     {PAWN, SQ_C7, 4, -8},    {PAWN, SQ_A2, -20, -8},
        {PAWN, SQ_G3, -6, -8},       {PAWN, SQ_E1, 0, 0},       {PAWN, SQ_H8, 0, 0},     {KNIGHT, SQ_A1, -135, -104},
        {KNIGHT, SQ_H8, -193, -104}, {KNIGHT, SQ_E6, 55, 5},    {KNIGHT, SQ_C3, 1, -6},  {KNIGHT, SQ_G5, 13, -17},
        {BISHOP, SQ_B1, -40, -42},   {BISHOP, SQ_G2, 0, -26},   {BISHOP, SQ_D8, -8, -26}, {BISHOP, SQ_E5, 17, 4},
        {ROOK, SQ_A7, -12, 3},       {ROOK, SQ_E8, 2, 3},       {ROOK, SQ_G1, -7, 3},    {QUEEN, SQ_A1, 8, -80},
        {QUEEN, SQ_E5, 8, 18},       {QUEEN, SQ_B7, 8, -30},    {KING, SQ_G1, 311, 77},  {KING, SQ_A1, 287, 18},
        {KING, SQ_E8, 21, 135},      {KING, SQ_C4, 167, 222},   {KING, SQ_F6, 119, 193}
    });
}

TEST_F(R4Board, MaterialKeyLeavesTheKingsOut) {
    struct Case {
        const char* fen;
        // The last index is a running count of that piece, not a square: two black pawns give
        // entries 0 and 1 XORed together, wherever they stand. With only kings nothing is XORed in
        // and the key is 0.
        HashKey key;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
        {"8/8/3k4/8/8/8/8/K7 b - - 0 1", 0},
        {"4k3/8/8/8/8/8/8/3QK3 w - - 0 1", PieceSquareKeys[WHITE][QUEEN][0]},
        {"4k3/pp6/8/8/8/8/1N6/4K3 w - - 0 1",
         PieceSquareKeys[BLACK][PAWN][0] ^ PieceSquareKeys[BLACK][PAWN][1] ^ PieceSquareKeys[WHITE][KNIGHT][0]},
        {"rr2k3/8/8/8/8/8/8/4K3 w - - 0 1", PieceSquareKeys[BLACK][ROOK][0] ^ PieceSquareKeys[BLACK][ROOK][1]},
    };
    for (const Case& c : cases) {
        set(c.fen);
        EXPECT_EQ(board.state->material_key, c.key) << c.fen;
        EXPECT_EQ(recompute_material_key(board), c.key) << c.fen;
    }

    // The counts alone decide it.
    Board other;
    set("4k3/pp6/8/8/8/8/1N6/4K3 w - - 0 1");
    // Again two black pawns and a white knight, but on other squares and with black to move.
    set_from_fen(other, "8/8/2k5/8/5p2/1p3N2/8/K7 b - - 0 1", false, nullptr);
    EXPECT_EQ(board.state->material_key, other.state->material_key);
    // A bishop in the knight's place keeps the number of pieces and changes only the type, which
    // must change the key.
    set_from_fen(other, "4k3/pp6/8/8/8/8/1B6/4K3 w - - 0 1", false, nullptr);
    EXPECT_NE(board.state->material_key, other.state->material_key);
}

TEST_F(R4Board, StateFromScratch) {
    set("r3k3/8/8/8/3pP3/8/8/4K2R b Kq e3 0 1");
    // Here the index is the real square and the kings count, unlike in the material key.
    const HashKey pieces = PieceSquareKeys[WHITE][KING][SQ_E1] ^ PieceSquareKeys[BLACK][KING][SQ_E8] ^
                           PieceSquareKeys[BLACK][PAWN][SQ_D4] ^ PieceSquareKeys[WHITE][PAWN][SQ_E4] ^
                           PieceSquareKeys[BLACK][ROOK][SQ_A8] ^ PieceSquareKeys[WHITE][ROOK][SQ_H1];
    // Black is to move, so the side key goes in. The en-passant key goes by file, 4 for e3, and
    // the castling key is one entry for the whole set of rights, not one per right.
    const HashKey key = pieces ^ SideToMoveKey ^ EnPassantKeys[4] ^ CastlingKeys[WHITE_KING_SIDE | BLACK_QUEEN_SIDE];
    EXPECT_EQ(board.state->position_key, key);
    EXPECT_EQ(recompute_position_key(board), key);
    EXPECT_EQ(board.state->pawn_key, PieceSquareKeys[BLACK][PAWN][SQ_D4] ^ PieceSquareKeys[WHITE][PAWN][SQ_E4]);
    EXPECT_EQ(recompute_pawn_key(board), board.state->pawn_key);
    // One rook is 1270; white's e4 pawn adds nothing.
    EXPECT_EQ(board.state->non_pawn_material[WHITE], 1270);
    EXPECT_EQ(recompute_non_pawn_material(board, BLACK), 1270);
    EXPECT_EQ(recompute_psq_score(board), board.state->psq_score);
    EXPECT_TRUE(board_is_consistent(board));

    // The rook squares of K and Q, written back as file letters in Chess960.
    set("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    EXPECT_EQ(board.castling_rook_square[WHITE_KING_SIDE], SQ_H1);
    EXPECT_EQ(board.castling_rook_square[WHITE_QUEEN_SIDE], SQ_A1);
    set("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true);
    // The same placement and rights as before; only the Chess960 flag turns KQkq into the rooks'
    // files, upper case for white.
    EXPECT_EQ(fen_text(board), "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1");
}

std::string hex_key(HashKey key) {
    char text[17];
    // Sixteen digits padded with zeros, plus the terminator, fill the 17 bytes: 0xAB becomes
    // 00000000000000AB. The cast matches the type that %llX expects.
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(key));
    return text;
}

TEST_F(R4Board, DiagramOfTheStartPosition) {
    set(START_FEN);
    // The newline comes first, so a rule or a rank row is 34 characters long. Empty dark squares
    // show a dot, empty light ones a space.
    const std::string rule = "\n+---+---+---+---+---+---+---+---+";
    const std::string expected = rule + "\n| r | n | b | q | k | b | n | r |" + rule +
                                 "\n| p | p | p | p | p | p | p | p |" + rule +
                                 "\n|   | . |   | . |   | . |   | . |" + rule +
                                 "\n| . |   | . |   | . |   | . |   |" + rule +
                                 "\n|   | . |   | . |   | . |   | . |" + rule +
                                 "\n| . |   | . |   | . |   | . |   |" + rule +
                                 "\n| P | P | P | P | P | P | P | P |" + rule +
                                 "\n| R | N | B | Q | K | B | N | R |" + rule +
                                 "\nFen: rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" +
                                 "\nKey: " + hex_key(board.state->position_key) + "\nCheckers: " +
                                 "\nLegal moves: a3 b3 c3 d3 e3 f3 g3 h3 a4 b4 c4 d4 e4 f4 g4 h4 Na3 Nc3 Nf3 Nh3 ";
    const std::string text = board_diagram(board);
    // The picture is 17 lines of 34 characters, 578 in all, so this compares the length of the
    // text from "Fen:" onwards before the full comparison.
    EXPECT_EQ(text.size() - text.find("\nFen: "), expected.size() - 578);
    EXPECT_EQ(text, expected);
    // The diagram leaves the board as it found it.
    EXPECT_EQ(board.state, &board.start_state);
    EXPECT_EQ(fen_text(board), START_FEN);
}

TEST_F(R4Board, DiagramCellsAndCheckers) {
    struct Case {
        const char* fen;
        // Each checker's name is followed by a space, the last one too; without a check the text
        // is empty.
        const char* checkers;
        // Cells whose middle character shows: (square, letter).
        std::vector<std::pair<Square, char>> cells;
    } cases[] = {
        // Double check: both checkers, lowest square first.
        {"4k3/8/8/8/8/5n2/8/r3K3 w - - 0 1", "a1 f3 ", {{SQ_A1, 'r'}, {SQ_F3, 'n'}, {SQ_E1, 'K'}, {SQ_E8, 'k'}}},
        {"7k/8/8/8/8/8/8/K7 b - - 0 1", "", {{SQ_A1, 'K'}, {SQ_H8, 'k'}, {SQ_B1, ' '}, {SQ_A2, ' '}, {SQ_B2, '.'}}},
        {"k7/1P6/8/8/8/8/8/7K b - - 0 1", "b7 ", {{SQ_A8, 'k'}, {SQ_B7, 'P'}, {SQ_H1, 'K'}, {SQ_H2, '.'}}},
    };
    for (const Case& c : cases) {
        set(c.fen);
        const std::string text = board_diagram(board);
        // For e1, rank 0 and file 4, the row is 2 * 8 - 1 = 15 and the offset 34 * 15 + 3 + 16 =
        // 529; a8 is at 34 + 3 = 37.
        for (auto [s, letter] : c.cells) {
            // The cell of square s sits in picture row 2 * (8 - rank) - 1,
            // 34 characters a row, its middle three characters in.
            const size_t at = 34 * size_t(2 * (8 - rank_of(s)) - 1) + 3 + 4 * size_t(file_of(s));
            EXPECT_EQ(text[at], letter) << c.fen << " " << square_name(s);
        }
        // 11 is the length of "\nCheckers: " with its newline and space, as 6 is that of "\nFen: "
        // below.
        const size_t from = text.find("\nCheckers: ") + 11;
        EXPECT_EQ(text.substr(from, text.find("\nLegal moves: ") - from), c.checkers) << c.fen;
        EXPECT_EQ(text.substr(text.find("\nFen: ") + 6, text.find("\nKey: ") - text.find("\nFen: ") - 6),
                  fen_text(board));
    }
}

// Along random games: each legal move made and unmade gives back every
// field; after each move the incremental keys, material and score equal
// those computed from scratch and those of the reached FEN text; the whole
// game unwound gives back the start.
TEST_F(R4Board, RandomGamesKeepTheStateExact) {
    int moves = 0, captures = 0, specials = 0, nulls = 0;
    for (const WalkStart& start : WALK_STARTS) {
        for (int game = 0; game < 6; ++game) {
            set(start.fen, start.chess960);
            const BoardSnapshot at_start(board);
            // Fixed seeds, 7, 38, 69 and so on, make a failing game repeat exactly.
            TestRandom rng(uint64_t(game) * 31 + 7);
            // Sized once for more than the 160 plies of a game. The board goes on using the
            // records of the moves played, so the vector must not grow and move them.
            std::vector<StateRecord> records(200);
            std::vector<Move> played;
            for (int ply = 0; ply < 160; ++ply) {
                const LegalMoveArray legal(board);
                // Mate or stalemate ends the game here, which also keeps the random pick below
                // from choosing out of zero moves.
                if (legal.size() == 0) break;
                for (const ScoredMove& entry : legal) {
                    const BoardSnapshot before(board);
                    // This record dies at the end of the loop body, so the move must be taken back
                    // before then.
                    StateRecord st;
                    make_move_checked(board, entry.move, st);
                    ASSERT_TRUE(board_is_consistent(board)) << fen_text(board);
                    unmake_move(board, entry.move);
                    ASSERT_TRUE(BoardSnapshot(board) == before) << fen_text(board) << " " << move_name(entry.move);
                }

                const Move m = legal.moves[rng.next(uint32_t(legal.size()))].move;
                // Read before the move is made, while the target square still shows the captured
                // piece. En passant lands on an empty square and counts only as a special.
                captures += piece_on(board, move_to(m)) != NO_PIECE;
                specials += move_kind(m) != NORMAL;
                // played.size() is this move's ply, as the move is appended only afterwards.
                make_move_checked(board, m, records[played.size()]);
                played.push_back(m);
                ++moves;

                Board fresh;
                // A FEN carries no move history, so only fields that follow from the position
                // alone are compared. The Chess960 flag is passed on so that the castling field is
                // read the way it was written.
                set_from_fen(fresh, fen_text(board), board.chess960, nullptr);
                ASSERT_EQ(board.state->position_key, fresh.state->position_key) << fen_text(board);
                ASSERT_EQ(board.state->pawn_key, fresh.state->pawn_key) << fen_text(board);
                ASSERT_EQ(board.state->material_key, fresh.state->material_key) << fen_text(board);
                ASSERT_EQ(board.state->psq_score, fresh.state->psq_score) << fen_text(board);
                ASSERT_EQ(board.state->checkers, fresh.state->checkers) << fen_text(board);

                // A null move, where allowed, changes only the side and the
                // en-passant part of the key.
                if (!in_check(board)) {
                    const BoardSnapshot before(board);
                    // Saved now because board.state is a different record after the null move.
                    const Square ep = board.state->en_passant_square;
                    StateRecord st;
                    make_null_move(board, st);
                    // With e3 as en-passant square the key changes by SideToMoveKey ^
                    // EnPassantKeys[4]; with none, by SideToMoveKey alone.
                    ASSERT_EQ(board.state->position_key,
                              before.record.position_key ^ SideToMoveKey ^ (ep == SQ_NONE ? 0 : EnPassantKeys[file_of(ep)]));
                    ASSERT_EQ(board.state->position_key, recompute_position_key(board));
                    unmake_null_move(board);
                    ASSERT_TRUE(BoardSnapshot(board) == before);
                    ++nulls;
                }
                // Ends games that shuffle on, once 81 plies have passed without a capture or pawn
                // move.
                if (board.state->rule50 > 80) break;
            }
            while (!played.empty()) {
                unmake_move(board, played.back());
                played.pop_back();
            }
            ASSERT_TRUE(BoardSnapshot(board) == at_start) << start.fen;
        }
    }
    // These floors, summed over all starts and games, make the test fail if the walks end early or
    // hardly meet captures, special moves or null moves.
    EXPECT_GT(moves, 2000);
    EXPECT_GT(captures, 200);
    EXPECT_GT(specials, 20);
    EXPECT_GT(nulls, 1000);
}

}  // namespace
