// Release 3's core: the square tables and generators it shares with release
// 4, its lists without an end marker, its piece-square bonus, its square by
// square mirroring and its transposition-table memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/attacks.h"
#include "core/bitboard.h"
#include "core/board.h"
#include "core/fen_check.h"
#include "core/keys.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/r4/board_tables.h"
#include "protocol/r4/benchmark.h"
#include "search/r4/hash_table.h"
#include "tests/board_snapshot.h"
#include "tests/keys_checks.h"
#include "tests/perft_rows.h"
#include "tests/r4/core_support.h"
#include "tests/r4/hash_support.h"

namespace {

class R3Core : public ::testing::Test {
protected:
    void SetUp() override { ensure_r4_core_tables(); }
    Board board;
    void set(const std::string& fen, bool chess960 = false) { set_from_fen(board, fen, chess960, nullptr); }
};

// The benchmark's counter in whole plies: the "perft" of the program.
uint64_t perft(Board& board, int depth) { return count_move_paths(board, 2 * depth); }

TEST_F(R3Core, PerftMatchesPublishedCounts) { check_published_counts(perft); }

// 218 moves, the most a legal position has: more than a 192-entry list holds.
TEST_F(R3Core, PerftOfTheMostMovesPosition) {
    set("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    const uint64_t expected[] = {218, 99, 19073};
    for (int depth = 1; depth <= 3; ++depth) EXPECT_EQ(perft(board, depth), expected[depth - 1]) << depth;
    const LegalMoveArray legal(board);
    EXPECT_EQ(legal.size(), 218u);
}

// Below one ply the counter counts one ply; it never recurses without end.
TEST_F(R3Core, PerftBelowOnePlyCountsTheLegalMoves) {
    set(START_FEN);
    for (int half_plies : {2, 1, 0, -1, -2, -200}) EXPECT_EQ(count_move_paths(board, half_plies), 20u) << half_plies;
}

TEST_F(R3Core, SquareTablesOfTheEdgeCases) {
    // The passer zone is the file and its neighbours ahead of the pawn.
    EXPECT_EQ(PasserZone[WHITE][SQ_E4], (FileSet[3] | FileSet[4] | FileSet[5]) & (RankSet[4] | RankSet[5] | RankSet[6] | RankSet[7]));
    EXPECT_EQ(PasserZone[BLACK][SQ_E4], (FileSet[3] | FileSet[4] | FileSet[5]) & (RankSet[0] | RankSet[1] | RankSet[2]));
    for (Color c : {WHITE, BLACK})
        for (int s = 0; s < 64; ++s)
            ASSERT_EQ(PasserZone[c][s], FileAhead[c][s] | PawnSpanAhead[c][s]) << c << " " << s;

    EXPECT_EQ(DistanceRing[SQ_A1][0], squares_of({SQ_A2, SQ_B1, SQ_B2}));
    EXPECT_EQ(DistanceRing[SQ_A1][6], (FileSet[7] | RankSet[7]));
    for (int s = 0; s < 64; ++s) {
        Bitboard all_rings = 0;
        for (int d = 0; d < 7; ++d) {
            EXPECT_EQ(all_rings & DistanceRing[s][d], 0u) << s;
            all_rings |= DistanceRing[s][d];
        }
        EXPECT_EQ(all_rings, ~SquareBit[s]) << s;
        EXPECT_EQ(DistanceRing[s][7], 0u) << s;
    }
}

struct GenerationCase {
    const char* label;
    const char* fen;
    std::string moves;  // every move written, in order
};

std::string written(const ScoredMove* first, const ScoredMove* last) {
    std::string text;
    for (const ScoredMove* m = first; m != last; ++m) {
        if (!text.empty()) text += ' ';
        text += move_name(m->move);
    }
    return text;
}

TEST_F(R3Core, EvasionsOfTheEdgeCases) {
    const GenerationCase cases[] = {
        // The queen touches the king diagonally: only its real rank and file
        // attacks and its empty-board diagonal are ruled out.
        {"queen next to the king", "7k/8/8/8/8/8/1K6/qN6 w - - 0 1", "b2a1 b2c1 b2c2 b2b3"},
        {"rook next to the king", "7k/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1d1 e1f1 e1e2"},
        {"double check: king steps only", "4r1k1/8/8/8/8/5n2/2B5/4K3 w - - 0 1", "e1d1 e1f1 e1d2 e1f2"},
        {"single check: king steps, then blocks", "4k3/8/8/8/1b6/8/8/1N2K2R w K - 0 1",
         "e1d1 e1f1 e1e2 e1f2 b1d2 b1c3"},
    };
    for (const GenerationCase& c : cases) {
        set(c.fen);
        ScoredMove list[MOVE_LIST_CAPACITY];
        EXPECT_EQ(written(list, generate_evasions(board, list)), c.moves) << c.label;
    }
}

// Release 3's lists end where the generator stopped: nothing is written
// past the last candidate, so no entry marks the end of the list.
TEST_F(R3Core, LegalListsCarryNoEndMarker) {
    EXPECT_FALSE(LEGAL_LIST_END_MARKER);
    EXPECT_EQ(sizeof(LegalMoveArray::moves), MOVE_LIST_CAPACITY * sizeof(ScoredMove));
    const struct {
        const char* fen;
        std::size_t legal;
    } cases[] = {
        {"7k/5QQ1/8/8/8/8/8/K7 b - - 0 1", 0},  // mate: the king's capture is written, then dropped
        {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", 0},   // stalemate
        {START_FEN, 20},
        {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", 3},
    };
    for (const auto& c : cases) {
        set(c.fen);
        ScoredMove candidates[MOVE_LIST_CAPACITY];
        const std::size_t written = std::size_t(
            (in_check(board) ? generate_evasions(board, candidates) : generate_non_evasions(board, candidates)) -
            candidates);
        ScoredMove list[MOVE_LIST_CAPACITY];
        for (ScoredMove& m : list) m = {Move(0x1234), 77};
        const ScoredMove* end = generate_legal(board, list);
        EXPECT_EQ(std::size_t(end - list), c.legal) << c.fen;
        for (const ScoredMove* m = list + written; m != list + MOVE_LIST_CAPACITY; ++m)
            ASSERT_TRUE(m->move == Move(0x1234) && m->score == 77) << c.fen << " entry " << (m - list);
        EXPECT_EQ(LegalMoveArray(board).size(), c.legal) << c.fen;
    }
}

TEST_F(R3Core, KeysAreRelease4s) {
    ReferenceGenerator draws(73);
    check_keys_drawn_in_order(draws);
}

// Release 4's bonus everywhere but 18 pawn squares, where only the
// middle-game half differs.
TEST_F(R3Core, PieceSquareBonusAndScores) {
    check_piece_square_scores({
        {PAWN, SQ_A2, -28, -8}, {PAWN, SQ_H7, -28, -8}, {PAWN, SQ_A5, -28, -8}, {PAWN, SQ_D3, 36, -8},
        {PAWN, SQ_E3, 36, -8},  {PAWN, SQ_D4, 58, -8},  {PAWN, SQ_E4, 58, -8},  {PAWN, SQ_D5, 36, -8},
        {PAWN, SQ_E5, 36, -8},  {PAWN, SQ_C4, 17, -8},  {PAWN, SQ_B2, -6, -8},  {PAWN, SQ_E2, 14, -8},
        {PAWN, SQ_D6, 14, -8},  {PAWN, SQ_A1, 0, 0},    {PAWN, SQ_H8, 0, 0},    {KNIGHT, SQ_H8, -193, -104},
        {KING, SQ_G1, 311, 77},
    });
    int changed = 0;
    for (int t = 0; t < 7; ++t)
        for (int s = 0; s < 64; ++s) {
            const int mg = PieceSquareBonusHalves[t][s >> 3][(s & 7) < 4 ? (s & 7) : 7 - (s & 7)][0];
            const int eg = PieceSquareBonusHalves[t][s >> 3][(s & 7) < 4 ? (s & 7) : 7 - (s & 7)][1];
            EXPECT_EQ(eg_value(PieceSquareBonus[t][s]), eg) << t << " " << s;
            changed += mg_value(PieceSquareBonus[t][s]) != mg;
        }
    EXPECT_EQ(changed, 18);
}

// The mirrored position with the counters release 3 gives it.
struct FlipCase {
    const char* label;
    const char* fen;
    bool chess960;
    const char* flipped;  // FEN of the mirror; the game ply is kept, so black to move shows one move less
};

TEST_F(R3Core, FlipMirrorsSquareBySquare) {
    const FlipCase cases[] = {
        {"start position", START_FEN, false, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"},
        {"counters", "4k3/8/8/8/8/8/8/4K2R w K - 37 60", false, "4k2r/8/8/8/8/8/8/4K3 b k - 0 59"},
        {"black to move", "r3k3/8/8/8/8/8/8/4K3 b q - 5 12", false, "4k3/8/8/8/8/8/8/R3K3 w Q - 0 12"},
        {"en passant", "rnbqkbnr/1pp1pppp/p7/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", false,
         "rnbqkbnr/pppp1ppp/8/8/3Pp3/P7/1PP1PPPP/RNBQKBNR b KQkq d3 0 2"},
        {"in check", "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", false, "4k3/4R3/8/8/8/8/8/4K3 b - - 0 1"},
        {"Chess960 rights by file", "1rk2r2/pppppppp/8/8/8/8/PPPPPPPP/1RK2R2 w FBfb - 3 9", true,
         "1rk2r2/pppppppp/8/8/8/8/PPPPPPPP/1RK2R2 b FBfb - 0 8"},
    };
    for (const FlipCase& c : cases) {
        set(c.fen, c.chess960);
        board.nodes = 12345;
        const int ply = board.game_ply;
        const std::string original = fen_text(board);
        flip_board(board);
        EXPECT_EQ(fen_text(board), c.flipped) << c.label;
        EXPECT_EQ(board.game_ply, ply) << c.label;
        EXPECT_EQ(board.nodes, 12345u) << c.label;
        EXPECT_EQ(board.chess960, c.chess960) << c.label;
        EXPECT_EQ(board.state, &board.start_state) << c.label;
        EXPECT_EQ(board.state->plies_from_null, 0) << c.label;
        EXPECT_TRUE(board_is_consistent(board)) << c.label;

        // The same position set up from its text has the same keys, score,
        // material, checkers and castling squares.
        Board from_text;
        set_from_fen(from_text, c.flipped, c.chess960, nullptr);
        const StateRecord &mirrored = *board.state, &set_up = *from_text.state;
        EXPECT_EQ(mirrored.position_key, set_up.position_key) << c.label;
        EXPECT_EQ(mirrored.pawn_key, set_up.pawn_key) << c.label;
        EXPECT_EQ(mirrored.material_key, set_up.material_key) << c.label;
        EXPECT_EQ(mirrored.psq_score, set_up.psq_score) << c.label;
        EXPECT_EQ(mirrored.non_pawn_material[WHITE], set_up.non_pawn_material[WHITE]) << c.label;
        EXPECT_EQ(mirrored.non_pawn_material[BLACK], set_up.non_pawn_material[BLACK]) << c.label;
        EXPECT_EQ(mirrored.checkers, set_up.checkers) << c.label;
        EXPECT_EQ(mirrored.castling_rights, set_up.castling_rights) << c.label;
        EXPECT_EQ(mirrored.en_passant_square, set_up.en_passant_square) << c.label;
        for (int bit = 1; bit <= 8; bit <<= 1) {
            EXPECT_EQ(from_text.castling_rook_square[bit], board.castling_rook_square[bit]) << c.label << bit;
            EXPECT_EQ(from_text.castling_path[bit], board.castling_path[bit]) << c.label << bit;
        }
        for (int s = 0; s < 64; ++s) EXPECT_EQ(from_text.castling_mask[s], board.castling_mask[s]) << c.label << s;

        // Back again: the first placement, side, rights and en-passant
        // square; the 50-move counter stays 0.
        flip_board(board);
        std::string wanted = original;
        const std::size_t counters = wanted.rfind(' ', wanted.rfind(' ') - 1);
        wanted = wanted.substr(0, counters) + " 0" + wanted.substr(wanted.rfind(' '));
        EXPECT_EQ(fen_text(board), wanted) << c.label;
        EXPECT_EQ(board.game_ply, ply) << c.label;
    }
}

// The mirror has the same move tree: every count equals the original's.
TEST_F(R3Core, FlippedPositionsCountTheSamePaths) {
    const struct {
        const char* fen;
        bool chess960;
    } cases[] = {
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", false},
        {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", true},
    };
    for (const auto& c : cases) {
        set(c.fen, c.chess960);
        const uint64_t before = perft(board, 3);
        flip_board(board);
        EXPECT_EQ(perft(board, 3), before) << c.fen;
    }
}

// Chess960 castling where king and rook land on each other's squares.
TEST_F(R3Core, Chess960CastlingOntoTheOtherPiecesSquare) {
    const struct {
        const char* fen;
        const char* move;  // king takes own rook
        const char* after;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/5KR1 w G - 0 1", "f1g1", "4k3/8/8/8/8/8/8/5RK1 b - - 1 1"},
        {"4k3/8/8/8/8/8/8/R2K4 w A - 0 1", "d1a1", "4k3/8/8/8/8/8/8/2KR4 b - - 1 1"},
        {"1r4kr/8/8/8/8/8/8/4K3 b hb - 0 1", "g8h8", "1r3rk1/8/8/8/8/8/8/4K3 w - - 1 2"},
    };
    for (const auto& c : cases) {
        set(c.fen, true);
        const BoardSnapshot before(board);
        Move castling = MOVE_NONE;
        for (const ScoredMove& m : LegalMoveArray(board))
            if (move_kind(m.move) == CASTLING && move_name(m.move) == c.move) castling = m.move;
        ASSERT_NE(castling, MOVE_NONE) << c.fen;
        StateRecord record;
        make_move_checked(board, castling, record);
        EXPECT_EQ(fen_text(board), c.after) << c.fen;
        EXPECT_TRUE(board_is_consistent(board)) << c.fen;
        unmake_move(board, castling);
        EXPECT_TRUE(BoardSnapshot(board) == before) << c.fen;
    }
}

class R3HashTable : public ::testing::Test {
protected:
    HashTable table;
    ~R3HashTable() override { hash_release(table); }
};

TEST_F(R3HashTable, SizesAreWholeBucketsOfAPowerOfTwo) {
    const struct {
        int megabytes;
        uint64_t buckets;
    } cases[] = {{1, 16384}, {32, 524288}, {48, 524288}, {3, 32768}, {100, 1048576}};
    for (const auto& c : cases) {
        hash_resize(table, c.megabytes);
        EXPECT_EQ(hash_entry_count(table), 4 * c.buckets) << c.megabytes;
        EXPECT_EQ(table.entry_mask, 4 * c.buckets - 4) << c.megabytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(table.buckets) % 64, 0u) << c.megabytes;
    }
    hash_release(table);
    EXPECT_EQ(table.buckets, nullptr);
    EXPECT_EQ(table.entry_mask, 0u);
}

// The table's memory is there before the first search writes to it: the
// zero-filling of a fresh block writes every page of it, so all of them are
// resident right after a resize, before anything has read the table.
TEST_F(R3HashTable, EveryPageIsResidentRightAfterAResize) { expect_every_page_resident_after_resizes(); }

TEST_F(R3HashTable, SameBucketCountKeepsTheEntriesAnotherStartsEmpty) {
    const HashKey key = 0x0123456789ABCDEFULL;
    hash_resize(table, 32);
    hash_store(table, key, 57, HASH_EXACT, 8, make_move_word(SQ_E2, SQ_E4), 11, 3);
    hash_resize(table, 48);  // the same 512K buckets
    const HashEntry* kept = hash_lookup(table, key);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(entry_value(*kept), 57);
    EXPECT_EQ(entry_move(*kept), make_move_word(SQ_E2, SQ_E4));

    hash_resize(table, 2);
    EXPECT_EQ(hash_lookup(table, key), nullptr);
    // A new block is zero everywhere.
    for (uint64_t i = 0; i < hash_entry_count(table) / HASH_BUCKET_ENTRIES; ++i)
        for (const HashEntry& e : table.buckets[i].entries) ASSERT_EQ(e.key32 | e.move16 | e.depth16, 0) << i;
}

}  // namespace
