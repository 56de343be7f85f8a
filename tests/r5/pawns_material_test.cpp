// Release 5's pawn structure, king shelter, material cache and endgame
// functions, case by case.
#include <gtest/gtest.h>

#include <string>

#include "core/board.h"
#include "eval/endgame.h"
#include "eval/endgame_registry.h"
#include "eval/material.h"
#include "eval/pawns.h"
#include "tests/r5/eval_support.h"

namespace {

class R5PawnsMaterial : public R5EvalSuite {};

}  // namespace

// One colour's pawn score: isolated, unsupported (no own pawn beside it on
// the rank behind, isolated pawns excepted), doubled divided by the
// distance to the pawn in front, connected by file and rank, and the span
// of the files for more than one pawn.
TEST_F(R5PawnsMaterial, PawnScoreCases) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        ScorePair white;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/8/4P3/4P3/4K3 w - - 0 1", make_score(-23 - 2 * 60, -48 - 2 * 52),
         "doubled on adjacent ranks: the full penalty; both isolated"},
        {"4k3/8/8/8/4P3/8/4P3/4K3 w - - 0 1", make_score(-23 / 2 - 2 * 60, -48 / 2 - 2 * 52),
         "doubled with a rank between: half of each half"},
        {"4k3/8/8/8/3PP3/8/8/4K3 w - - 0 1", make_score(-2 * 20 + 2 * 14, -2 * 10 + 2 * 14 + 15),
         "side by side, none behind: both unsupported, both connected, span 1"},
        {"4k3/8/8/8/3P4/4P3/8/4K3 w - - 0 1", make_score(-20 + 14, -10 + 14 + 15),
         "d4 supported by e3, which is unsupported and not connected"},
        {"4k3/8/8/8/8/8/P6P/4K3 w - - 0 1", make_score(-2 * 37, -2 * 45 + 7 * 15),
         "a and h pawns: both isolated, span 7"},
        {"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", make_score(-37, -45), "a lone pawn: no span"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        PawnCacheEntry entry;
        EXPECT_EQ(evaluate_pawns<WHITE>(board, entry), c.white) << c.why;
        // The black pawns of the mirrored board score the same.
        Board mirrored = board_with_owner(c.fen, owner.get());
        flip_board(mirrored);
        PawnCacheEntry mirrored_entry;
        EXPECT_EQ(evaluate_pawns<BLACK>(mirrored, mirrored_entry), c.white) << c.why << " (mirrored)";
    }
}

// Passed and candidate pawns are recorded when not doubled.
TEST_F(R5PawnsMaterial, PassedAndCandidatePawnsRecorded) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Bitboard passed, candidates;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/4P3/8/4P3/4K3 w - - 0 1", SquareBit[SQ_E4], 0, "only the front pawn of a doubled pair"},
        {"4k3/1p6/8/8/8/8/PP6/4K3 w - - 0 1", 0, SquareBit[SQ_A2], "a2 outnumbers its one sentry with b2"},
        {"4k3/pp6/8/8/8/8/PP6/4K3 w - - 0 1", 0, 0, "both opposed or outnumbered: no candidate"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const PawnCacheEntry& e = probe_pawns(board, owner->pawn_cache);
        EXPECT_EQ(e.passed_pawns[WHITE], c.passed) << c.why;
        EXPECT_EQ(e.candidate_pawns[WHITE], c.candidates) << c.why;
    }
}

// 263 less the shelter weakness and storm danger of the three files; an
// enemy pawn right in front of a cornered king adds 200 instead.
TEST_F(R5PawnsMaterial, ShelterCases) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Color side;
        int shelter;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", WHITE, 263 - 3 * 26, "unbroken f2 g2 h2"},
        {"6k1/5ppp/8/8/8/8/8/4K3 b - - 0 1", BLACK, 263 - 3 * 26, "the same for black"},
        {"4k3/8/8/8/8/8/5PPp/7K w - - 0 1", WHITE, 263 - 2 * 26 + 200, "king h1, enemy pawn h2"},
        {"4k3/8/8/8/8/8/5PPp/6K1 w - - 0 1", WHITE, 263 - 2 * 26 - (100 + 64), "king g1: the h-file as usual"},
        {"4k3/8/8/8/8/7p/5PPK/8 w - - 0 1", WHITE, 263 - 2 * 26 + 200, "king h2, enemy pawn h3"},
        {"4k3/8/8/8/8/6p1/5PPP/6K1 w - - 0 1", WHITE, 263 - 26 - 160 - 26, "g3 stops g2: the blocked row reads 160"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", WHITE, 263 - 3 * 100, "no pawns"},
        {"6k1/8/8/8/8/8/8/P6K w - - 0 1", WHITE, 263 - 3 * 100, "a pawn behind the king's rank is not counted"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(shelter_storm(board, c.side, king_square(board, c.side)), c.shelter) << c.why;
    }
}

// The cached shelter: the best of the king's square and the castling
// squares still allowed, -16 per step to the nearest own pawn; nothing
// but the distance beyond the fourth rank; the entry records what it saw.
TEST_F(R5PawnsMaterial, PawnKingSafetyCases) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Color side;
        ScorePair expected;
    } cases[] = {
        {"4k3/8/8/8/8/8/5PPP/4K2R w K - 0 1", WHITE, make_score(263 - 3 * 26, -16)},
        {"4k3/8/8/8/8/8/5PPP/4K2R w - - 0 1", WHITE, make_score(263 - 100 - 100 - 26, -16)},
        {"4k3/8/8/4K3/8/8/1P6/8 w - - 0 1", WHITE, make_score(0, -48)},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", WHITE, make_score(263 - 300, 0)},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        PawnCacheEntry entry;
        const Square ksq = king_square(board, c.side);
        EXPECT_EQ(pawn_king_safety(board, entry, c.side, ksq), c.expected) << c.fen;
        EXPECT_EQ(entry.king_squares[c.side], int(ksq)) << c.fen;
        EXPECT_EQ(entry.castling_rights[c.side], board.state->castling_rights & castling_rights_of(c.side)) << c.fen;
    }
}

// The material entry: scaling functions, the factors of a side without
// pawns or with one pawn, and what a registry scaling function leaves out.
TEST_F(R5PawnsMaterial, ScaleFactorCases) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        int white, black;
        bool registry_scaling;
        const char* why;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/2B1K1n1 w - - 0 1", 0, 0, false, "bishop against knight, no pawns"},
        {"r3k3/8/8/8/8/8/8/R2NK3 w - - 0 1", 12, 12, false, "rook and knight against rook"},
        {"4k3/8/8/8/8/8/8/1NB1K1n1 w - - 0 1", 4, 0, false, "knight and bishop against knight"},
        {"4k3/8/8/8/8/8/4P3/R3K1n1 w - - 0 1", 48, 0, false, "rook and pawn against knight"},
        {"r3k3/8/8/8/8/8/4P3/R3K3 w - - 0 1", 64, 64, true, "rook and pawn against rook: KRPKR"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0, false, "bare kings: no pawns, no material"},
        {"4k3/pp6/8/8/8/8/P7/4K3 w - - 0 1", 48, 64, false, "one pawn against two"},
        {"4k3/8/8/8/8/8/8/Q3K1b1 w - - 0 1", 64, 0, false, "queen against bishop: a clear surplus"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const MaterialCacheEntry& e = probe_material(board, owner->material_cache, &owner->endgame_registry);
        EXPECT_EQ(e.value_function, nullptr) << c.why;
        EXPECT_EQ(int(e.scale_factor[WHITE]), c.white) << c.why;
        EXPECT_EQ(int(e.scale_factor[BLACK]), c.black) << c.why;
        EXPECT_EQ(e.scaling_function[WHITE] != nullptr, c.registry_scaling) << c.why;
        if (c.registry_scaling) {
            EXPECT_EQ(e.imbalance, 0) << c.why;
        }
    }
}

// Bishops of opposite colours scale the end game: with only the two
// bishops left the factor is 8 with exactly one pawn on the board and 32
// with more; with other pieces it is cut to 50 / 64 of itself. With one
// pawn the registry's KBPKB function is asked first, and the rule applies
// where it does not answer.
TEST_F(R5PawnsMaterial, OppositeBishopsScaleTheEndgame) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        int factor;
        const char* why;
    } cases[] = {
        {"4k3/4p3/8/3b4/8/8/3P4/2B1K3 w - - 0 1", 32, "one pawn each: 48 for either side, then 32"},
        // The pawn on its sixth rank, the defending bishop on c8 next to
        // its path: KBPKB has no rule, so the factor stays 64, then 8.
        {"2b4k/8/3P4/8/8/8/8/2B1K3 w - - 0 1", 8, "one pawn on the board, KBPKB silent"},
        {"2b4k/8/3P4/8/8/8/8/2B1K3 b - - 0 1", 8, "the same with the defender to move"},
        {"4k3/8/8/3b4/8/8/3PP3/1RB1K2r w - - 0 1", 64 * 50 / 64, "rooks beside the bishops"},
        {"4k3/8/8/2b5/8/8/3PP3/1RB1K2r w - - 0 1", 64, "bishops on one colour"},
        // Without pawns a bishop is no win: its side's factor is 0, which
        // the opposite-bishops rule leaves alone.
        {"4k3/8/8/3b4/8/8/8/2B1K3 w - - 0 1", 0, "the two bishops alone"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const MaterialCacheEntry& e = probe_material(board, owner->material_cache, &owner->endgame_registry);
        const ScorePair total = traced_for(board, WHITE).terms[WHITE][TERM_TOTAL];
        const int p = e.game_phase;
        ASSERT_LT(p, 128) << c.why;
        Value expected = (mg_value(total) * p + eg_value(total) * (128 - p) * c.factor / 64) / 128;
        if (board.side_to_move == BLACK) expected = -expected;
        EXPECT_EQ(evaluate_for(board, WHITE), expected) << c.why;
    }
}

// The endgame functions release 5 scores in its own scale.
TEST_F(R5PawnsMaterial, EndgameFunctionValues) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Value expected;  // from the side to move
        const char* why;
    } cases[] = {
        {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", 10000 + 258 + 4, "KPK won, the winner to move"},
        {"4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", -(10000 + 258 + 4), "KPK won, the defender to move"},
        {"4k3/4P3/4K3/8/8/8/8/8 b - - 0 1", 0, "KPK drawn"},
        // 258 + 817 + 836 + edge 100 (h8) + closeness 10 (7 steps) + 10000.
        {"7k/8/8/8/8/8/P7/1NB1K3 w - - 0 1", 258 + 817 + 836 + 100 + 10 + 10000,
         "bishop, knight and pawn against a bare king: a sure win"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, "a stalemated lone king to move"},
        {"7k/8/8/8/8/8/8/2B1KB2 w - - 0 1", 2 * 836 + 100 + 10 + 10000, "two bishops of both colours"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(evaluate_for(board, board.side_to_move), c.expected) << c.why;
    }
}

TEST_F(R5PawnsMaterial, EndgameCodeKeys) {
    auto owner = make_cache_owner();
    const Board white_strong = board_with_owner("kr6/8/8/8/8/8/8/KRP5 w - - 0 10", owner.get());
    const Board black_strong = board_with_owner("KR6/8/8/8/8/8/8/krp5 w - - 0 10", owner.get());
    EXPECT_EQ(endgame_code_key("KRPKR", WHITE), white_strong.state->material_key);
    EXPECT_EQ(endgame_code_key("KRPKR", BLACK), black_strong.state->material_key);
    EXPECT_NE(white_strong.state->material_key, black_strong.state->material_key);
}
