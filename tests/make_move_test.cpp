// Making and unmaking moves: every field restored, incremental state equal
// to the state computed from scratch, and the special moves.
#include <gtest/gtest.h>

#include <vector>

#include "core/attacks.h"
#include "core/board.h"
#include "core/fen_check.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "tests/board_support.h"
#include "tests/walk_starts.h"

namespace {

// Plays moves on boards set from FEN text and checks the state that make_move, make_null_move and
// their undo calls leave behind. The random walks test every legal move of each position they
// reach and then play one of them; the other tests pin exact results for special moves, castling
// rights, keys and piece lists. Each move made needs a StateRecord owned by the test, which has to
// stay in place until that move is unmade. Moves are unmade last first, which in the walks brings
// the board back to its own start_state.
class MakeMoveTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and calls this before the test body, so it
    // runs ahead of the first set_from_fen.
    void SetUp() override { ensure_core_tables(); }
    Board board;
};

// The state that the board's FEN text gives, to compare with the state
// reached by moves.
void expect_same_as_from_fen(const Board& b, const std::string& context) {
    // The chess960 flag is passed on so that both boards read the castling field alike. The
    // captured type and plies_from_null are not compared, since FEN text holds no history.
    Board fresh;
    set_from_fen(fresh, fen_text(b), b.chess960, nullptr);
    const StateRecord& x = *b.state;
    const StateRecord& y = *fresh.state;
    // Keys updated move by move carry a slip forward, so comparing after each ply shows the first
    // move that went wrong. EXPECT rather than ASSERT lets all differing fields be reported
    // together.
    EXPECT_EQ(x.position_key, y.position_key) << context;
    EXPECT_EQ(x.pawn_key, y.pawn_key) << context;
    EXPECT_EQ(x.material_key, y.material_key) << context;
    EXPECT_EQ(x.non_pawn_material[WHITE], y.non_pawn_material[WHITE]) << context;
    EXPECT_EQ(x.non_pawn_material[BLACK], y.non_pawn_material[BLACK]) << context;
    EXPECT_EQ(x.psq_score, y.psq_score) << context;
    EXPECT_EQ(x.castling_rights, y.castling_rights) << context;
    EXPECT_EQ(x.en_passant_square, y.en_passant_square) << context;
    EXPECT_EQ(x.checkers, y.checkers) << context;
}

// The king of the side that just moved is attacked?
bool mover_in_check(const Board& b) {
    // Correct only once a move has been made, because the side to move has then flipped. The mask
    // on the next line keeps attackers of the side now to move, and a nonzero bitboard converts to
    // true.
    const Color mover = ~b.side_to_move;
    return square_attackers(b, king_square(b, mover), all_pieces(b)) & pieces_of(b, b.side_to_move);
}

// Each start gets eight games of up to 60 plies. At each ply all legal moves are made and unmade,
// then one is played for good; at the end the whole game is unwound against the saved snapshots.
TEST_F(MakeMoveTest, RandomWalksRestoreEveryField) {
    int castlings = 0, promotions = 0, en_passants = 0, captures = 0;
    for (const WalkStart& start : WALK_STARTS) {
        for (uint64_t game = 0; game < 8; ++game) {
            set_from_fen(board, start.fen, start.chess960, nullptr);
            // The seeds are 1 to 8 in every run, so a failing walk can be repeated.
            TestRandom rng(game + 1);
            // The records link back to one another through previous, so they must not move or be
            // reused before the unwinding below is done. A fixed array as long as the longest walk
            // ensures that.
            StateRecord records[60];
            Move played[60];
            std::vector<BoardSnapshot> before;
            int ply = 0;
            for (; ply < 60; ++ply) {
                LegalMoveArray legal(board);
                // Mate or stalemate ends the walk early. It also keeps the random pick below from
                // being asked to choose among zero moves.
                if (legal.size() == 0) break;

                // Try every move once here: gives-check and legality
                // predictions against the position they lead to.
                CheckData ci;
                // Computed once per position; it stays valid for the whole list because each move
                // is unmade before the next is tried.
                init_check_data(ci, board);
                for (const ScoredMove& sm : legal) {
                    const Move m = sm.move;
                    const bool gives = move_gives_check(board, m, ci);
                    BoardSnapshot snap(board);
                    StateRecord st;
                    // This form takes the prediction as an argument, while the move played later
                    // goes through make_move_checked, so the walk exercises both ways of making a
                    // move.
                    make_move(board, m, st, ci, gives);
                    const std::string context = std::string(start.fen) + " " + move_name(m);
                    ASSERT_TRUE(board_is_consistent(board)) << context;
                    EXPECT_EQ(gives, in_check(board)) << context;
                    // The snapshot is read because the board has already changed. En passant
                    // captures although its target square is empty. Castling is excluded because
                    // it is written as king takes own rook, as in e1h1, so its target is occupied
                    // without a capture.
                    EXPECT_EQ(st.captured_type != NO_PIECE_TYPE,
                              move_kind(m) == EN_PASSANT ||
                                  (move_kind(m) != CASTLING && snap.squares[move_to(m)] != NO_PIECE))
                        << context;
                    unmake_move(board, m);
                    ASSERT_TRUE(BoardSnapshot(board) == snap) << context;
                }

                // Prefer the special moves so that every kind gets walked.
                Move m = legal.begin()[rng.next(uint32_t(legal.size()))].move;
                // Later special moves override earlier ones. With two in the list and an even
                // coin, the last is chosen half the time, the first a quarter, and the random pick
                // stands otherwise.
                for (const ScoredMove& sm : legal)
                    if (move_kind(sm.move) != NORMAL && rng.next(2) == 0) m = sm.move;
                castlings += move_kind(m) == CASTLING;
                promotions += move_kind(m) == PROMOTION;
                en_passants += move_kind(m) == EN_PASSANT;
                // Must be read before the move is made, while the victim is still on the target
                // square. Captures that promote count as promotions only.
                captures += move_kind(m) == NORMAL && piece_on(board, move_to(m)) != NO_PIECE;

                before.emplace_back(board);
                played[ply] = m;
                const int game_ply = board.game_ply;
                make_move_checked(board, m, records[ply]);
                const std::string context = std::string(start.fen) + " after " + move_name(m);
                ASSERT_TRUE(board_is_consistent(board)) << context;
                ASSERT_FALSE(mover_in_check(board)) << context;
                EXPECT_EQ(board.game_ply, game_ply + 1);
                expect_same_as_from_fen(board, context);
            }
            // After the loop above, ply equals the number of moves played. With three moves the
            // body sees 2, 1 and 0; with none it does not run.
            while (ply-- > 0) {
                unmake_move(board, played[ply]);
                ASSERT_TRUE(BoardSnapshot(board) == before[ply]) << start.fen << " unmaking " << move_name(played[ply]);
            }
            EXPECT_EQ(board.state, &board.start_state);
        }
    }
    // The walks must have met every kind of move.
    EXPECT_GT(castlings, 10);
    EXPECT_GT(promotions, 10);
    EXPECT_GT(en_passants, 3);
    EXPECT_GT(captures, 50);
}

TEST_F(MakeMoveTest, PseudoLegalMovesThatFailLegality) {
    // Every pseudo-legal move: move_is_legal agrees with the position it
    // leads to.
    const char* fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1",
        "4k3/8/8/8/4r3/8/3PN3/r2QK2R w - - 0 1",
        "4k3/8/6b1/8/8/3K4/8/1q6 w - - 0 1",
        "rnb1kbnr/pppp1ppp/8/4p3/5PPq/8/PPPPP2P/RNBQKBNR w KQkq - 1 3",
    };
    for (const char* fen : fens) {
        set_from_fen(board, fen, false, nullptr);
        ScoredMove list[MOVE_LIST_CAPACITY];
        // The generator depends on whether the side to move is in check, so the list may hold only
        // evasions. Either list can still contain moves that leave the king attacked.
        ScoredMove* end = in_check(board) ? generate_evasions(board, list) : generate_non_evasions(board, list);
        const Bitboard pinned = slider_blockers(board, board.side_to_move, board.side_to_move);
        for (ScoredMove* p = list; p != end; ++p) {
            StateRecord st;
            // In the third position e5xd6 en passant removes both pawns from the fifth rank and
            // opens the king on a5 to the rook on h5, though neither pawn alone is pinned.
            const bool legal = move_is_legal(board, p->move, pinned);
            // Illegal moves are made as well, since the position after the move is what the
            // prediction is judged against.
            make_move_checked(board, p->move, st);
            EXPECT_EQ(legal, !mover_in_check(board)) << fen << " " << move_name(p->move);
            unmake_move(board, p->move);
        }
    }
}

TEST_F(MakeMoveTest, DoubleStepSetsEnPassantOnlyBesideAnEnemyPawn) {
    set_from_fen(board, START_FEN, false, nullptr);
    StateRecord st[3];
    make_move_checked(board, make_move_word(SQ_E2, SQ_E4), st[0]);
    // No black pawn stands on d4 or f4, so no capture is possible and the square is left unset.
    EXPECT_EQ(board.state->en_passant_square, SQ_NONE);
    EXPECT_EQ(board.state->rule50, 0);

    set_from_fen(board, "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", false, nullptr);
    make_move_checked(board, make_move_word(SQ_E2, SQ_E4), st[0]);
    EXPECT_EQ(board.state->en_passant_square, SQ_E3);
    expect_same_as_from_fen(board, "e2e4 beside d4");
    // Capturing en passant clears e4, not the square on the other side.
    const Move ep = make_move_word(EN_PASSANT, SQ_D4, SQ_E3);
    // Uses the second record because the first still holds the state that unmaking returns to.
    make_move_checked(board, ep, st[1]);
    EXPECT_EQ(piece_on(board, SQ_E4), NO_PIECE);
    EXPECT_EQ(piece_on(board, SQ_E3), B_PAWN);
    EXPECT_EQ(board.state->captured_type, PAWN);
    EXPECT_EQ(board.state->en_passant_square, SQ_NONE);
    EXPECT_EQ(board.piece_count[WHITE][PAWN], 0);
    expect_same_as_from_fen(board, "d4xe3");
    unmake_move(board, ep);
    EXPECT_EQ(piece_on(board, SQ_E4), W_PAWN);
    EXPECT_EQ(piece_on(board, SQ_D4), B_PAWN);
    EXPECT_EQ(piece_on(board, SQ_E3), NO_PIECE);
}

TEST_F(MakeMoveTest, CastlingRightsLeaveWithKingsAndRooks) {
    struct Case {
        Move move;
        int rights_after;
    };
    // The first case loses two rights at once: the rook leaves a1 and captures on a8, so both
    // queen sides go. In the fourth only Black's king side goes, through the capture on h8.
    const Case cases[] = {
        {make_move_word(SQ_A1, SQ_A8), WHITE_KING_SIDE | BLACK_KING_SIDE},  // rook takes rook
        {make_move_word(SQ_H1, SQ_H2), WHITE_QUEEN_SIDE | BLACK_KING_SIDE | BLACK_QUEEN_SIDE},
        {make_move_word(SQ_E1, SQ_D1), BLACK_KING_SIDE | BLACK_QUEEN_SIDE},
        {make_move_word(SQ_G7, SQ_H8), WHITE_KING_SIDE | WHITE_QUEEN_SIDE | BLACK_QUEEN_SIDE},
        {make_move_word(CASTLING, SQ_E1, SQ_H1), BLACK_KING_SIDE | BLACK_QUEEN_SIDE},
    };
    for (const Case& c : cases) {
        set_from_fen(board, "r3k2r/6B1/8/8/8/8/8/R3K2R w KQkq - 0 1", false, nullptr);
        StateRecord st;
        make_move_checked(board, c.move, st);
        EXPECT_EQ(board.state->castling_rights, c.rights_after) << move_name(c.move);
        expect_same_as_from_fen(board, move_name(c.move));
    }
}

TEST_F(MakeMoveTest, PromotionWithCapture) {
    set_from_fen(board, "1r2k3/P7/8/8/8/8/8/4K3 w - - 5 40", false, nullptr);
    // A copy by value, to compare with after the board has moved on to the new record.
    const StateRecord before = *board.state;
    const Move m = make_move_word(PROMOTION, SQ_A7, SQ_B8, QUEEN);
    StateRecord st;
    make_move_checked(board, m, st);
    EXPECT_EQ(piece_on(board, SQ_B8), W_QUEEN);
    // The pawn leaves the pawn key and the queen does not enter it.
    EXPECT_EQ(st.pawn_key, before.pawn_key ^ PieceSquareKeys[WHITE][PAWN][SQ_A7]);
    // The material key is indexed by piece count, not by square. White pawns go from 1 to 0, white
    // queens from 0 to 1 and black rooks from 1 to 0, so each toggles index 0.
    EXPECT_EQ(st.material_key, before.material_key ^ PieceSquareKeys[WHITE][PAWN][0] ^
                                   PieceSquareKeys[WHITE][QUEEN][0] ^ PieceSquareKeys[BLACK][ROOK][0]);
    // The new queen is White's only piece besides the king, so this is the value of one queen.
    // Black's zero shows that kings add nothing.
    EXPECT_EQ(st.non_pawn_material[WHITE], 2521);
    EXPECT_EQ(st.non_pawn_material[BLACK], 0);
    EXPECT_EQ(st.rule50, 0);
    EXPECT_EQ(st.captured_type, ROOK);
    EXPECT_EQ(st.checkers, SquareBit[SQ_B8]);
    unmake_move(board, m);
    // The text also proves that the move clock of 5 and the move number 40 came back.
    EXPECT_EQ(fen_text(board), "1r2k3/P7/8/8/8/8/8/4K3 w - - 5 40");
}

TEST_F(MakeMoveTest, Chess960CastlingWithOverlappingSquares) {
    struct Case {
        const char* fen;
        Move move;
        // Where the pieces end up. The move's own target names the rook's starting square, so it
        // cannot serve here.
        Square king_to, rook_to;
    };
    // In the first two cases king and rook swap squares; in the others the king stays and the rook
    // jumps over it. Moving one piece completely before lifting the other would overwrite or erase
    // a piece.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/5KR1 w G - 0 1", make_move_word(CASTLING, SQ_F1, SQ_G1), SQ_G1, SQ_F1},
        {"4k3/8/8/8/8/8/8/2RK4 w C - 0 1", make_move_word(CASTLING, SQ_D1, SQ_C1), SQ_C1, SQ_D1},
        {"4k3/8/8/8/8/8/8/1RK5 w B - 0 1", make_move_word(CASTLING, SQ_C1, SQ_B1), SQ_C1, SQ_D1},
        {"4k3/8/8/8/8/8/8/6KR w H - 0 1", make_move_word(CASTLING, SQ_G1, SQ_H1), SQ_G1, SQ_F1},
        {"1rk5/8/8/8/8/8/8/4K3 b b - 0 1", make_move_word(CASTLING, SQ_C8, SQ_B8), SQ_C8, SQ_D8},
    };
    for (const Case& c : cases) {
        set_from_fen(board, c.fen, true, nullptr);
        const BoardSnapshot snap(board);
        LegalMoveArray legal(board);
        ASSERT_TRUE(legal.contains(c.move)) << c.fen;
        StateRecord st;
        make_move_checked(board, c.move, st);
        const Color us = ~board.side_to_move;
        EXPECT_EQ(king_square(board, us), c.king_to) << c.fen;
        EXPECT_EQ(piece_on(board, c.rook_to), make_piece(us, ROOK)) << c.fen;
        EXPECT_EQ(board.piece_count[us][ROOK], 1);
        EXPECT_EQ(board.state->castling_rights, 0);
        EXPECT_TRUE(board_is_consistent(board)) << c.fen;
        expect_same_as_from_fen(board, c.fen);
        unmake_move(board, c.move);
        EXPECT_TRUE(BoardSnapshot(board) == snap) << c.fen;
    }
}

TEST_F(MakeMoveTest, NullMove) {
    set_from_fen(board, "4k3/8/8/8/3pP3/8/8/4K3 b - e3 7 30", false, nullptr);
    const BoardSnapshot snap(board);
    const HashKey key = board.state->position_key;
    StateRecord st;
    make_null_move(board, st);
    EXPECT_EQ(board.side_to_move, WHITE);
    // Unlike a real move, a null move advances neither the game ply nor the node count.
    EXPECT_EQ(board.game_ply, snap.game_ply);
    EXPECT_EQ(board.nodes, 0u);
    EXPECT_EQ(st.en_passant_square, SQ_NONE);
    // XOR adds the side key and removes the en passant key, which is indexed by file: a is 0, so e
    // is 4.
    EXPECT_EQ(st.position_key, key ^ SideToMoveKey ^ EnPassantKeys[4]);
    // The clock goes on from the 7 in the FEN text, while plies_from_null starts again at zero.
    EXPECT_EQ(st.rule50, 8);
    EXPECT_EQ(st.plies_from_null, 0);
    EXPECT_EQ(st.previous, &board.start_state);
    EXPECT_TRUE(board_is_consistent(board));
    unmake_null_move(board);
    EXPECT_TRUE(BoardSnapshot(board) == snap);
}

// The slots of the piece lists decide the order in which moves are
// generated: a removed piece's slot takes the last piece of its row, a put
// piece goes to the end, castling takes both pieces off before putting the
// king back first, and unmaking follows the same rules.
TEST_F(MakeMoveTest, PieceListSlotsAfterMoves) {
    struct Case {
        const char* fen;
        std::vector<Move> moves;
        bool unmake_all;
        Color c;
        PieceType t;
        std::vector<Square> slots;
    };
    // In the knight cases the list starts as b8, g8, c6. Capturing on b8 moves the last entry, c6,
    // into slot 0, giving c6, g8; unmaking appends b8 at the end. So undoing a capture restores
    // the pieces but not their order. In the en passant case the capturing pawn keeps its slot
    // both ways.
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {make_move_word(CASTLING, SQ_E1, SQ_H1)}, false, WHITE, ROOK,
         {SQ_A1, SQ_F1}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {make_move_word(CASTLING, SQ_E1, SQ_A1)}, false, WHITE, ROOK,
         {SQ_H1, SQ_D1}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {make_move_word(CASTLING, SQ_E1, SQ_A1)}, true, WHITE, ROOK,
         {SQ_H1, SQ_A1}},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {make_move_word(CASTLING, SQ_E8, SQ_A8)}, false, BLACK, ROOK,
         {SQ_H8, SQ_D8}},
        {"1n2k1n1/8/2n5/8/8/8/8/1R2K3 w - - 0 1", {make_move_word(SQ_B1, SQ_B8)}, false, BLACK, KNIGHT,
         {SQ_C6, SQ_G8}},
        {"1n2k1n1/8/2n5/8/8/8/8/1R2K3 w - - 0 1", {make_move_word(SQ_B1, SQ_B8)}, true, BLACK, KNIGHT,
         {SQ_C6, SQ_G8, SQ_B8}},
        {"1n2k1n1/8/2n5/8/8/8/8/1R2K3 w - - 0 1", {make_move_word(SQ_B1, SQ_B8)}, true, WHITE, ROOK, {SQ_B1}},
        {"4k3/PP6/8/8/8/8/8/Q3K3 w - - 0 1", {make_move_word(PROMOTION, SQ_A7, SQ_A8, QUEEN)}, false, WHITE, PAWN,
         {SQ_B7}},
        {"4k3/PP6/8/8/8/8/8/Q3K3 w - - 0 1", {make_move_word(PROMOTION, SQ_A7, SQ_A8, QUEEN)}, false, WHITE,
         QUEEN, {SQ_A1, SQ_A8}},
        {"4k3/PP6/8/8/8/8/8/Q3K3 w - - 0 1", {make_move_word(PROMOTION, SQ_A7, SQ_A8, QUEEN)}, true, WHITE, PAWN,
         {SQ_B7, SQ_A7}},
        {"4k3/8/8/8/1pPp4/8/8/4K3 b - c3 0 1", {make_move_word(EN_PASSANT, SQ_B4, SQ_C3)}, true, BLACK, PAWN,
         {SQ_B4, SQ_D4}},
    };
    for (const Case& c : cases) {
        set_from_fen(board, c.fen, false, nullptr);
        StateRecord records[4];
        for (size_t i = 0; i < c.moves.size(); ++i) make_move_checked(board, c.moves[i], records[i]);
        if (c.unmake_all)
            for (size_t i = c.moves.size(); i-- > 0;) unmake_move(board, c.moves[i]);
        const std::string context = std::string(c.fen) + " " + move_name(c.moves.back()) + (c.unmake_all ? " undone" : "");
        ASSERT_EQ(board.piece_count[c.c][c.t], int(c.slots.size())) << context;
        for (size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(board.piece_list[c.c][c.t][i], c.slots[i]) << context << " slot " << i;
            // list_index is the inverse of piece_list, and both must change together or a later
            // removal would take out the wrong slot.
            EXPECT_EQ(board.list_index[c.slots[i]], int(i)) << context;
        }
        // The entry after the last piece must be SQ_NONE, so a removal has to clear the slot it
        // vacates.
        EXPECT_EQ(board.piece_list[c.c][c.t][c.slots.size()], SQ_NONE) << context;
    }
}

TEST_F(MakeMoveTest, NodesCountMadeMoves) {
    set_from_fen(board, START_FEN, false, nullptr);
    StateRecord st[2];
    make_move_checked(board, make_move_word(SQ_B1, SQ_C3), st[0]);
    make_move_checked(board, make_move_word(SQ_B8, SQ_C6), st[1]);
    unmake_move(board, make_move_word(SQ_B8, SQ_C6));
    // Unmaking does not lower the count: two moves were made and one taken back, and it stays at
    // two.
    EXPECT_EQ(node_count(board), 2u);
    // The record belongs to the test, so it can still be read after its move is unmade. Two knight
    // moves without a capture raise both counters to 2.
    EXPECT_EQ(st[1].plies_from_null, 2);
    EXPECT_EQ(st[1].rule50, 2);
}

}  // namespace
