// Release 5's board: hash keys drawn as release 4 draws them (the position
// and pawn keys of release 4, a material key that counts the kings),
// release 6's piece-square bonus, make/unmake over random games, the draw
// rules and the "d" text.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/attacks.h"
#include "core/board.h"
#include "core/fen_check.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/release5_board.h"
#include "tests/board_snapshot.h"
#include "tests/engine_tables.h"
#include "tests/keys_checks.h"
#include "tests/move_support.h"
#include "tests/r4/core_support.h"
#include "tests/walk_starts.h"

namespace {

// Checks one board per case through three routes: values fixed in the tests, a second board set up
// from the same FEN, and a snapshot taken before a move and compared after its undo. Cases load a
// position with set, then read the current state record or make moves, each needing a StateRecord
// that the caller owns and keeps alive until the move is undone or the board is set again. Because
// the state is carried forward move by move, the random games matter most: they compare it with a
// state built from nothing.
class R5Board : public ::testing::Test {
protected:
    void SetUp() override { ensure_engine_tables(); }
    Board board;
    void set(const char* fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
    // Each text is parsed in the position the moves before it have reached, so the list must be
    // playable in order. A failed assertion leaves only this helper, and the calling case goes on.
    void play(std::initializer_list<const char*> moves, std::vector<StateRecord>& records) {
        // Sized once before the first move: the board goes on pointing at the records it is given,
        // and a vector growing later would move them.
        records.resize(moves.size());
        int i = 0;
        for (const char* m : moves) {
            const Move move = parse_move_text(board, m);
            ASSERT_NE(move, MOVE_NONE) << m;
            make_move_checked(board, move, records[i++]);
        }
    }
};

TEST_F(R5Board, KeysAreDrawnAsRelease4DrawsThem) {
    ReferenceGenerator draws(73);
    check_keys_drawn_in_order(draws);
}

TEST_F(R5Board, PieceSquareBonusIsRelease6s) {
    check_piece_square_scores({
        {PAWN, SQ_D4, 40, 0},      {PAWN, SQ_A5, -20, 0},     {PAWN, SQ_F3, 10, 0},      {PAWN, SQ_E8, 0, 0},
        {KNIGHT, SQ_A1, -144, -98}, {KNIGHT, SQ_H8, -200, -98}, {KNIGHT, SQ_E6, 71, 29},  {BISHOP, SQ_C3, 10, -12},
        {BISHOP, SQ_B1, -27, -42},  {ROOK, SQ_A7, -11, 3},      {ROOK, SQ_D1, -8, 3},     {QUEEN, SQ_D8, -2, -30},
        {QUEEN, SQ_E4, 8, 18},      {KING, SQ_E1, 225, 116},    {KING, SQ_G1, 332, 81},   {KING, SQ_D8, 25, 116},
    });
}

// The kings count: each colour's king adds the key of its first count slot.
TEST_F(R5Board, MaterialKeyCountsTheKings) {
    // The last index is a count slot, not a square: the nth piece of a kind adds slot n-1. Black's
    // pawns on a7 and b7 therefore add slots 0 and 1 wherever they stand.
    const HashKey kings = PieceSquareKeys[WHITE][KING][0] ^ PieceSquareKeys[BLACK][KING][0];
    struct Case {
        const char* fen;
        HashKey without_kings;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
        {"4k3/8/8/8/8/8/8/3QK3 w - - 0 1", PieceSquareKeys[WHITE][QUEEN][0]},
        {"4k3/pp6/8/8/8/8/1N6/4K3 w - - 0 1",
         PieceSquareKeys[BLACK][PAWN][0] ^ PieceSquareKeys[BLACK][PAWN][1] ^ PieceSquareKeys[WHITE][KNIGHT][0]},
    };
    for (const Case& c : cases) {
        set(c.fen);
        EXPECT_EQ(board.state->material_key, c.without_kings ^ kings) << c.fen;
        // The key stored when the position was set and the one counted afresh must both include
        // the kings.
        EXPECT_EQ(recompute_material_key(board), c.without_kings ^ kings) << c.fen;
    }
}

TEST_F(R5Board, CastlingRightsChangeTheKeyByTheirKeys) {
    const char* placement = "r3k2r/8/8/8/8/8/8/R3K2R w ";
    const struct {
        const char* rights;
        // K is 1, Q 2, k 4 and q 8, and a set of rights is their sum: "Kq" gives 1 + 8 = 9.
        int bits;
    } cases[] = {{"-", 0}, {"K", 1}, {"Q", 2}, {"k", 4}, {"q", 8}, {"KQ", 3}, {"Kq", 9}, {"KQkq", 15}};
    set((std::string(placement) + "- - 0 1").c_str());
    const HashKey none = board.state->position_key;
    for (const auto& c : cases) {
        set((std::string(placement) + c.rights + " - 0 1").c_str());
        // Both boards differ in their rights alone, so XOR cancels placement and side to move and
        // leaves the castling key. The "-" row compares a position with itself, which requires
        // CastlingKeys[0] to be zero.
        EXPECT_EQ(board.state->position_key ^ none, CastlingKeys[c.bits]) << c.rights;
        EXPECT_EQ(board.state->castling_rights, c.bits);
    }
}

// Along random games: every made move is taken back exactly (every field,
// the piece lists as sets), and the state after each move equals the state
// of a board set up from the reached FEN text.
TEST_F(R5Board, MovesKeepTheStateEqualToTheStateFromFen) {
    TestRandom random(11);
    int positions = 0;
    for (const WalkStart& start : WALK_STARTS) {
        for (int game = 0; game < 6; ++game) {
            set(start.fen, start.chess960);
            // More records than the 80 plies a game can last, so the vector never grows while the
            // board points into it.
            std::vector<StateRecord> records(200);
            std::vector<Move> played;
            for (int ply = 0; ply < 80; ++ply) {
                const LegalMoveArray legal(board);
                if (legal.size() == 0) break;
                // Tries each legal move, not just the one played. Since every trial is undone, the
                // list stays valid for the choice made after this loop.
                for (const ScoredMove& m : legal) {
                    const BoardSnapshot before(board);
                    // May live for one trial only, because the move is taken back before the
                    // record goes out of scope.
                    StateRecord st;
                    make_move_checked(board, m.move, st);
                    ASSERT_TRUE(board_is_consistent(board)) << fen_text(board);
                    unmake_move(board, m.move);
                    ASSERT_TRUE(BoardSnapshot(board) == before) << fen_text(board) << " " << move_name(m.move);
                }
                const Move m = legal.begin()[random.next(uint32_t(legal.size()))].move;
                // The number of moves played so far is the index of the first unused record.
                make_move_checked(board, m, records[played.size()]);
                played.push_back(m);
                ++positions;

                Board from_fen;
                set_from_fen(from_fen, fen_text(board), start.chess960, nullptr);
                // a was carried along by the moves, b was built from text. Only what a FEN
                // determines is compared; plies_from_null is left out because the text does not
                // carry it.
                const StateRecord& a = *board.state;
                const StateRecord& b = *from_fen.state;
                ASSERT_EQ(a.position_key, b.position_key) << fen_text(board);
                ASSERT_EQ(a.pawn_key, b.pawn_key) << fen_text(board);
                ASSERT_EQ(a.material_key, b.material_key) << fen_text(board);
                ASSERT_EQ(a.psq_score, b.psq_score) << fen_text(board);
                ASSERT_EQ(a.non_pawn_material[WHITE], b.non_pawn_material[WHITE]);
                ASSERT_EQ(a.non_pawn_material[BLACK], b.non_pawn_material[BLACK]);
                ASSERT_EQ(a.checkers, b.checkers) << fen_text(board);
                ASSERT_EQ(a.castling_rights, b.castling_rights) << fen_text(board);
                ASSERT_EQ(a.en_passant_square, b.en_passant_square) << fen_text(board);
                ASSERT_EQ(a.rule50, b.rule50);
            }
            // Undo runs from the last move to the first, as each move can only be taken back from
            // the position it led to.
            while (!played.empty()) {
                unmake_move(board, played.back());
                played.pop_back();
            }
            EXPECT_EQ(fen_text(board), fen_text([&] {
                          Board fresh;
                          set_from_fen(fresh, start.fen, start.chess960, nullptr);
                          return fresh;
                      }()));
        }
    }
    // Keeps the case from passing on next to nothing, should the games end after a few moves.
    EXPECT_GT(positions, 2000);
}

TEST_F(R5Board, NullMoveIsTakenBackExactly) {
    set("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq a3 0 1");
    const BoardSnapshot before(board);
    // Copied now, because after the null move board.state no longer gives the old key.
    const HashKey key = board.state->position_key;
    StateRecord st;
    make_null_move(board, st);
    EXPECT_EQ(board.side_to_move, WHITE);
    EXPECT_EQ(board.state->en_passant_square, SQ_NONE);
    EXPECT_EQ(board.state->plies_from_null, 0);
    // XOR is its own inverse: the side key flips the turn, and the key of file a, put in by the a3
    // of the FEN, drops out.
    EXPECT_EQ(board.state->position_key, key ^ SideToMoveKey ^ EnPassantKeys[0]);
    unmake_null_move(board);
    EXPECT_TRUE(BoardSnapshot(board) == before);
}

TEST_F(R5Board, DrawRules) {
    struct Case {
        const char* fen;
        bool drawn;
    } cases[] = {
        // Bare material: at most one bishop's worth and no pawn.
        {"8/8/3k4/8/8/3B4/8/3K4 w - - 0 1", true},
        {"8/8/3k4/8/8/3N4/8/3K4 b - - 0 1", true},
        {"8/8/3k4/3n4/8/3B4/8/3K4 w - - 0 1", false},
        {"8/8/3k4/8/8/2NN4/8/3K4 w - - 0 1", false},
        {"8/8/3k4/8/8/3P4/8/3K4 w - - 0 1", false},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
        // The 50-move rule: drawn at 100 half moves unless mated.
        {"4k3/8/8/8/8/8/8/R3K3 w - - 100 80", true},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 99 80", false},
        {"R3k3/8/4K3/8/8/8/8/8 b - - 100 80", false},
        {"R3k3/8/8/4K3/8/8/8/8 b - - 100 80", true},
    };
    for (const Case& c : cases) {
        set(c.fen);
        // The last two rows both have black in check at 100 half moves. With the white king on e6,
        // d7, e7 and f7 are covered and it is mate, which comes before the count; from e5 they are
        // free, so the draw stands.
        EXPECT_EQ(is_drawn(board), c.drawn) << c.fen;
    }
}

TEST_F(R5Board, RepetitionsWithinTheReversibleMoves) {
    std::vector<StateRecord> records;
    set(START_FEN);
    play({"g1f3", "g8f6", "f3g1"}, records);
    // White's knight is home but black's is still on f6 with black to move, a position not seen
    // before.
    EXPECT_FALSE(is_drawn(board));
    // A fresh vector, since resizing the first could move records that the repetition test still
    // has to look back through.
    std::vector<StateRecord> more;
    play({"f6g8"}, more);
    // The start position has now occurred twice, and one earlier occurrence is enough.
    EXPECT_TRUE(is_drawn(board));

    // A move that changes the position again ends it.
    std::vector<StateRecord> on;
    play({"e2e4"}, on);
    EXPECT_FALSE(is_drawn(board));
}

TEST_F(R5Board, DiagramText) {
    const std::string grid_of_check =
        "\n +---+---+---+---+---+---+---+---+\n"
        " | r | n | b | q | k | b | n | r |\n"
        " +---+---+---+---+---+---+---+---+\n"
        " | p | p | p | p | p |   | p | p |\n"
        " +---+---+---+---+---+---+---+---+\n"
        " |   |   |   |   |   |   |   |   |\n"
        " +---+---+---+---+---+---+---+---+\n"
        " |   |   |   |   |   | p |   | Q |\n"
        " +---+---+---+---+---+---+---+---+\n"
        " |   |   |   |   | P |   |   |   |\n"
        " +---+---+---+---+---+---+---+---+\n"
        " |   |   |   |   |   |   |   |   |\n"
        " +---+---+---+---+---+---+---+---+\n"
        " | P | P | P | P |   | P | P | P |\n"
        " +---+---+---+---+---+---+---+---+\n"
        " | R | N | B |   | K | B | N | R |\n"
        " +---+---+---+---+---+---+---+---+\n";
    // The queen checks along h5-e8 and also covers f7, so g7g6 is the only legal reply and both
    // lists in the tail hold one entry.
    const char* fen = "rnbqkbnr/ppppp1pp/8/5p1Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 1 2";
    set(fen);
    // Sixteen hex digits, padded with leading zeros, and the terminating null.
    char key[17];
    std::snprintf(key, sizeof key, "%016llX", static_cast<unsigned long long>(board.state->position_key));
    const std::string tail = std::string("\nFen: ") + fen + "\nKey: " + key + "\nCheckers: h5 \nLegal moves: g6 ";
    EXPECT_EQ(board_diagram(board, MOVE_NONE), grid_of_check + tail);
    // With a move: black to move writes ".." before it.
    EXPECT_EQ(board_diagram(board, mv("g7g6")), "\nMove: ..g6" + grid_of_check + tail);

    // Castling that checks with its rook; white to move writes no "..".
    set("3k4/8/8/8/8/8/8/R3K3 w Q - 0 1");
    // Castling is written as the king moving onto its own rook, with a final c. The rook lands on
    // d1 and checks the king on d8.
    const std::string text = board_diagram(board, mv("e1a1c"));
    // Fourteen characters: two newlines, "Move: " with 6 and "O-O-O+" with 6.
    EXPECT_EQ(text.substr(0, 14), "\nMove: O-O-O+\n");
    EXPECT_NE(text.find("\nCheckers: \nLegal moves: Rb1 Rc1 Rd1+ Ra2 "), std::string::npos) << text;
    // Castling comes last in the list, and every entry, the last included, is followed by a space.
    EXPECT_EQ(text.substr(text.size() - 7), "O-O-O+ ");
}

}  // namespace
