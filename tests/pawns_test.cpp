// Pawn structure: the connected-pawn table, the per-pawn rules, the pawn
// facts of an entry and the "was filled" rule of the cache.
#include <gtest/gtest.h>

#include <memory>

#include "core/bitboard.h"
#include "eval/eval_report.h"
#include "eval/eval_terms.h"
#include "eval/pawns.h"
#include "eval_test_support.h"

TEST(PawnStructure, ConnectedBonusTable) {
    ensure_eval_tables();
    // [opposed][phalanx], relative ranks 2..7.
    const int expected[2][2][6][2] = {
        {{{3, 6}, {7, 15}, {5, 10}, {28, 57}, {37, 75}, {67, 135}},
         {{5, 10}, {6, 13}, {16, 33}, {33, 66}, {52, 105}, {98, 196}}},
        {{{3, 3}, {7, 7}, {5, 5}, {28, 28}, {37, 37}, {67, 67}},
         {{5, 5}, {6, 6}, {16, 16}, {33, 33}, {52, 52}, {98, 98}}},
    };
    for (int o = 0; o < 2; ++o)
        for (int p = 0; p < 2; ++p) {
            EXPECT_EQ(ConnectedBonus[o][p][0], ScorePair());
            EXPECT_EQ(ConnectedBonus[o][p][7], ScorePair());
            for (int r = 1; r <= 6; ++r)
                EXPECT_EQ(ConnectedBonus[o][p][r], make_score(expected[o][p][r - 1][0], expected[o][p][r - 1][1]))
                    << o << p << r;
        }
}

TEST(PawnStructure, WhiteScoreCases) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        ScorePair white;
        Bitboard passed;
    } cases[] = {
        // e4 and e2: both isolated; e2 doubled at distance 2 (11, 24), not passed.
        {"4k3/8/8/8/4P3/8/4P3/4K3 w - - 0 1", make_score(-60 - 60 - 11, -52 - 52 - 24), 1ULL << SQ_E4},
        // Three on a file: the rearmost by distance 2, the middle one by 1.
        {"4k3/8/8/8/4P3/4P3/4P3/4K3 w - - 0 1", make_score(-180 - 11 - 23, -156 - 24 - 48), 1ULL << SQ_E4},
        // A phalanx on d4 and e4: (16, 33) each, unsupported -(20, 10) each.
        {"4k3/8/8/8/3PP3/8/8/4K3 w - - 0 1", make_score(2 * (16 - 20), 2 * (33 - 10)),
         (1ULL << SQ_D4) | (1ULL << SQ_E4)},
        // Lever on rank 5 (e5 x d6) beside the isolated penalty.
        {"4k3/8/3p4/4P3/8/8/8/4K3 w - - 0 1", make_score(20 - 60, 20 - 52), 0},
        // Lever on rank 6 (e6 x d7).
        {"4k3/3p4/4P3/8/8/8/8/4K3 w - - 0 1", make_score(40 - 60, 40 - 52), 0},
        // An opposed isolated pawn.
        {"4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", make_score(-40, -35), 0},
        // d3 is backward (c4 ahead, e5 controls d4): -(49, 46) - (20, 10); c4
        // is supported by d3: (5, 10), and passed.
        {"4k3/8/8/4p3/2P5/3P4/8/4K3 w - - 0 1", make_score(-69 + 5, -56 + 10), 1ULL << SQ_C4},
        // The same d3 opposed by a black pawn on d6: the opposed backward row.
        {"4k3/8/3p4/4p3/2P5/3P4/8/4K3 w - - 0 1", make_score(-33 - 20 + 5, -31 - 10 + 10), 0},
        // A pawn on its last rank (only an unvalidated set-up) is isolated
        // but never passed: nothing lies in front of it.
        {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1", make_score(-37, -45), 0},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        PawnCacheEntry entry;
        EXPECT_EQ(evaluate_pawns<WHITE>(board, entry), c.white) << c.fen;
        EXPECT_EQ(entry.passed_pawns[WHITE], c.passed) << c.fen;
        EXPECT_EQ(entry.king_squares[WHITE], SQ_NONE);
    }
}

// Mirrored structures give black the same score.
TEST(PawnStructure, BlackMirrorsWhite) {
    auto owner = make_cache_owner();
    const char* fens[] = {"4k3/8/8/4p3/2P5/3P4/8/4K3 w - - 0 1", "4k3/8/8/8/4P3/4P3/4P3/4K3 w - - 0 1",
                          "4k3/3p4/4P3/8/8/8/8/4K3 w - - 0 1", "4k3/pp3ppp/2p5/3pP3/3P4/8/PP3PPP/4K3 w - - 0 1"};
    for (const char* fen : fens) {
        Board board = board_with_owner(fen, owner.get());
        PawnCacheEntry white_entry;
        const ScorePair white = evaluate_pawns<WHITE>(board, white_entry);
        flip_board(board);
        PawnCacheEntry black_entry;
        EXPECT_EQ(evaluate_pawns<BLACK>(board, black_entry), white) << fen;
        EXPECT_EQ(popcount(black_entry.passed_pawns[BLACK]), popcount(white_entry.passed_pawns[WHITE]));
        EXPECT_EQ(black_entry.semi_open_files[BLACK], white_entry.semi_open_files[WHITE]);
        EXPECT_EQ(black_entry.pawn_span[BLACK], white_entry.pawn_span[WHITE]);
    }
}

TEST(PawnStructure, EntryFacts) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Bitboard attacks;
        int semi_open;
        int span;
        int light, dark;
    } cases[] = {
        // a2 is light, h2 dark; h2 attacks only g3.
        {"4k3/8/8/8/8/8/P6P/4K3 w - - 0 1", (1ULL << SQ_B3) | (1ULL << SQ_G3), 0x7E, 7, 1, 1},
        {"4k3/8/8/8/4P3/4P3/4P3/4K3 w - - 0 1",
         (1ULL << SQ_D3) | (1ULL << SQ_F3) | (1ULL << SQ_D4) | (1ULL << SQ_F4) | (1ULL << SQ_D5) | (1ULL << SQ_F5),
         0xEF, 0, 2, 1},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0xFF, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const PawnCacheEntry& e = probe_pawns(board);
        EXPECT_EQ(e.pawn_attacks[WHITE], c.attacks) << c.fen;
        EXPECT_EQ(e.semi_open_files[WHITE], c.semi_open) << c.fen;
        EXPECT_EQ(e.pawn_span[WHITE], c.span) << c.fen;
        EXPECT_EQ(e.pawns_on_colour[WHITE][0], c.light) << c.fen;
        EXPECT_EQ(e.pawns_on_colour[WHITE][1], c.dark) << c.fen;
        EXPECT_EQ(e.king_squares[WHITE], SQ_NONE);
        EXPECT_EQ(e.king_squares[BLACK], SQ_NONE);
    }
}

// A board without pawns has pawn key 0; a fresh cache must still compute its
// entry instead of reading the zero-filled slot.
TEST(PawnCache, NeverFilledSlotMatchesNoKey) {
    ensure_eval_tables();
    Board pawnless;
    set_from_fen(pawnless, "r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", false, nullptr);
    ASSERT_EQ(pawnless.state->pawn_key, 0u);

    auto cache = std::make_unique<PawnCache>();
    const PawnCacheEntry& e = probe_pawns(pawnless, *cache);
    EXPECT_TRUE(e.filled);
    EXPECT_EQ(e.semi_open_files[WHITE], 0xFF);
    EXPECT_EQ(e.semi_open_files[BLACK], 0xFF);
    EXPECT_EQ(e.king_squares[WHITE], SQ_NONE);
    EXPECT_EQ(e.score, ScorePair());

    // In a fresh owner the rooks get their open-file bonus.
    auto owner = make_cache_owner();
    Board board = board_with_owner("r3k3/8/8/8/8/8/8/R3K3 w - - 0 1", owner.get());
    trace_evaluation(board);
    EXPECT_EQ(mg_value(Trace.terms[WHITE][TERM_ROOK]), 43);
    EXPECT_EQ(eg_value(Trace.terms[WHITE][TERM_ROOK]), 21);
    EXPECT_EQ(Trace.terms[BLACK][TERM_ROOK], Trace.terms[WHITE][TERM_ROOK]);
}

// The king shelter cached in the entry is used while the king square and the
// castling rights stay, and recomputed when either changes.
TEST(PawnCache, ShelterFollowsKingAndRights) {
    auto owner = make_cache_owner();
    const char* fens[] = {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
                          "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w kq - 0 1",
                          "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R4RK1 w kq - 0 1"};
    for (const char* fen : fens) {
        Board board = board_with_owner(fen, owner.get());
        trace_evaluation(board);
        PawnCacheEntry scratch;
        const ScorePair expected = pawn_king_safety(board, scratch, WHITE, king_square(board, WHITE));
        // No attackers reach the white king here, so the row is the shelter.
        EXPECT_EQ(Trace.terms[WHITE][TERM_KING], expected) << fen;
        const PawnCacheEntry& e = probe_pawns(board);
        EXPECT_EQ(e.king_squares[WHITE], king_square(board, WHITE));
        EXPECT_EQ(e.castling_rights[WHITE], board.state->castling_rights & 3);
    }
}
