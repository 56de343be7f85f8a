// Release 5's evaluation terms case by case: the king-danger tables the
// weights build, mobility, threats, passed pawns and the attack units of
// king safety, each read back from the trace.
#include <gtest/gtest.h>

#include "core/board.h"
#include "eval/pawns.h"
#include "tests/r5/eval_support.h"

namespace {

class R5EvalTerms : public R5EvalSuite {};

struct TermCase {
    const char* fen;
    EvalTerm term;
    Color colour;
    ScorePair expected;
    const char* why;
};

template <size_t N>
void expect_terms(const TermCase (&cases)[N]) {
    auto owner = make_cache_owner();
    for (const TermCase& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(traced_for(board, WHITE).terms[c.colour][c.term], c.expected) << c.why << ": " << c.fen;
    }
}

}  // namespace

// t(i) = min(1280, 0.4 i^2, t(i - 1) + 30), truncated; the own table takes
// 271 / 256 of it, the enemy table 307 / 256 (the options at 100).
TEST_F(R5EvalTerms, KingDangerTables) {
    const struct {
        int index;
        int own, enemy;
    } cases[] = {
        {0, 0, 0},           {1, 0, 0},           {2, 1, 1},           {5, 10, 11},
        {10, 42, 47},        {20, 169, 191},      {37, 579, 655},      {38, 610, 691},
        {61, 1341, 1519},    {62, 1355, 1535},    {99, 1355, 1535},    {100, 0, 0},
        {127, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KingDanger[KING_DANGER_OWN][c.index], make_score(c.own, 0)) << c.index;
        EXPECT_EQ(KingDanger[KING_DANGER_ENEMY][c.index], make_score(c.enemy, 0)) << c.index;
    }
    // The options scale the middle-game weights: "Cowardice" 50 gives
    // 50 * 271 / 100 = 135, so 135 * 1280 / 256 at the cap; "Aggressiveness"
    // 0 empties its table.
    set_option("Cowardice", "50");
    set_option("Aggressiveness", "0");
    EXPECT_EQ(EvalWeights[WEIGHT_KING_DANGER_US], make_score(135, 0));
    EXPECT_EQ(KingDanger[KING_DANGER_OWN][99], make_score(675, 0));
    EXPECT_EQ(KingDanger[KING_DANGER_OWN][10], make_score(135 * 40 / 256, 0));
    for (int i = 0; i < 128; ++i) EXPECT_EQ(KingDanger[KING_DANGER_ENEMY][i], ScorePair()) << i;
}

// Each option percent times its internal weight / 100, per half; the
// defaults give the internal weights themselves.
TEST_F(R5EvalTerms, WeightsFromOptions) {
    for (int w = 0; w < WEIGHT_COUNT; ++w) EXPECT_EQ(EvalWeights[w], InternalWeights[w]) << w;
    const struct {
        const char* option;
        const char* value;
        EvalWeightIndex weight;
        ScorePair expected;
    } cases[] = {
        {"Mobility (Midgame)", "33", WEIGHT_MOBILITY, make_score(289 * 33 / 100, 344)},
        {"Mobility (Endgame)", "0", WEIGHT_MOBILITY, make_score(289, 0)},
        {"Pawn Structure (Endgame)", "199", WEIGHT_PAWN_STRUCTURE, make_score(233, 201 * 199 / 100)},
        {"Passed Pawns (Midgame)", "200", WEIGHT_PASSED_PAWNS, make_score(442, 273)},
        {"Space", "7", WEIGHT_SPACE, make_score(46 * 7 / 100, 0)},
        {"Aggressiveness", "150", WEIGHT_KING_DANGER_THEM, make_score(460, 0)},
    };
    for (const auto& c : cases) {
        set_option(c.option, c.value);
        EXPECT_EQ(EvalWeights[c.weight], c.expected) << c.option;
        set_option(c.option, "100");
    }
    EXPECT_EQ(weight_from_options("No Such Option", "Space", make_score(100, 100)), make_score(0, 100));
}

// Mobility counts the attacked squares in the mobility area, a pinned piece
// along its pin only, a queen not where an enemy minor or rook attacks;
// each colour's row is weighed by (289, 344) / 256.
TEST_F(R5EvalTerms, MobilityCases) {
    const TermCase cases[] = {
        {"4k3/4r2p/8/8/8/8/P3N3/4K3 w - - 0 1", TERM_MOBILITY, WHITE, make_score(-65 * 289 / 256, -50 * 344 / 256),
         "knight pinned on the e-file: no square, entry 0"},
        {"4k3/4r2p/8/8/8/8/P3N3/4K3 w - - 0 1", TERM_MOBILITY, BLACK, make_score(33 * 289 / 256, 119 * 344 / 256),
         "rook e7: e6-e2 and a7-g7, 11 squares"},
        {"4k3/7p/8/8/8/2n5/P7/3QK3 w - - 0 1", TERM_MOBILITY, WHITE, make_score(23 * 289 / 256, 41 * 344 / 256),
         "queen d1: 17 squares less a4, b1, d5 and e2 that the knight hits"},
    };
    expect_terms(cases);
}

// Threats: the lowest weak piece hit by a pawn or minor and the lowest hit
// by a rook or queen, then the hanging ones by the side to move.
TEST_F(R5EvalTerms, ThreatCases) {
    const TermCase cases[] = {
        {"4k3/7p/8/8/1n6/8/P7/1R2K3 w - - 0 1", TERM_THREAT, WHITE, make_score(15 + 35, 45 + 45),
         "rook on a loose knight, one hanging piece, we are to move"},
        {"4k3/7p/8/8/1n6/8/P7/1R2K3 w - - 0 1", TERM_THREAT, BLACK, make_score(7 + 23, 39 + 20),
         "knight on a loose pawn, one hanging piece, the other side to move"},
        {"4k3/7p/8/8/1n6/8/P7/1R2K3 b - - 0 1", TERM_THREAT, WHITE, make_score(15 + 23, 45 + 20),
         "the same with the other side to move"},
        {"4k3/7p/8/8/1n6/8/P7/1R2K3 b - - 0 1", TERM_THREAT, BLACK, make_score(7 + 35, 39 + 45),
         "the same with us to move"},
        {"7k/7p/3n4/8/3R3b/8/P7/K7 w - - 0 1", TERM_THREAT, WHITE, make_score(15 + 2 * 23, 45 + 2 * 20),
         "two hanging pieces with us to move: the lowest is the bishop"},
        {"7k/7p/3n4/8/3R3b/8/P7/K7 b - - 0 1", TERM_THREAT, WHITE, make_score(15 + 2 * 35, 45 + 2 * 45),
         "two hanging pieces with the other side to move"},
        {"7k/7p/3n4/8/3R3b/8/P7/K7 b - - 0 1", TERM_THREAT, BLACK, ScorePair(), "nothing of white is hit"},
        {"4k2R/7p/8/8/8/8/P7/4K3 b - - 0 1", TERM_THREAT, WHITE, make_score(15 + 2 * 35, 39 + 2 * 45),
         "the checked king hangs beside the h7 pawn and scores through no table"},
        {"4k3/8/8/2p5/3N4/8/P7/4K3 w - - 0 1", TERM_THREAT, WHITE, ScorePair(),
         "a piece guarded by a pawn is not weak"},
    };
    expect_terms(cases);
}

// Passed pawns: (17 rr, 7 (rr + r)) with rr = (r - 1)(r - 2), the king
// distances to the square in front, the path bonus, a quarter more in the
// end game for the side with fewer pawns; weighed by (221, 273) / 256.
TEST_F(R5EvalTerms, PassedPawnCases) {
    const TermCase cases[] = {
        {"4k3/7p/8/8/8/2P5/8/4K3 w - - 0 1", TERM_PASSED, WHITE, make_score(0, 14 * 273 / 256),
         "third rank: rr = 0, only (0, 7 * 2)"},
        {"4k3/7p/8/8/8/2P5/8/4K3 w - - 0 1", TERM_PASSED, BLACK, make_score(0, 7 * 273 / 256),
         "black's second rank"},
        {"4k3/6pp/8/8/8/2P5/8/4K3 w - - 0 1", TERM_PASSED, WHITE, make_score(0, (14 + 14 / 4) * 273 / 256),
         "fewer pawns: a quarter more in the end game"},
        // rr = 12: mb 204, eb 119 + 5*12*4 - 2*12*6 - 12*7 = 131; the path
        // e7-e8 free and safe, k = 15: (384, 311).
        {"k7/p7/4P3/8/8/8/8/7K w - - 0 1", TERM_PASSED, WHITE, make_score(384 * 221 / 256, 311 * 273 / 256),
         "sixth rank, free and safe path"},
        {"k7/p3n3/4P3/8/8/8/8/7K w - - 0 1", TERM_PASSED, WHITE, make_score(204 * 221 / 256, 131 * 273 / 256),
         "blocked: only rank and king distances"},
        {"k7/p3N3/4P3/8/8/8/8/7K w - - 0 1", TERM_PASSED, WHITE, make_score(204 * 221 / 256, 131 * 273 / 256),
         "blocked by an own piece: no bonus for it either"},
        // The black king on d8 attacks e7 (k = 0), white's king defends
        // nothing: (204 + 0, 131 with the king 1 from e7: 119 + 60 - 144 - 84).
        {"3k4/p7/4P3/8/8/8/8/7K w - - 0 1", TERM_PASSED, WHITE,
         make_score(204 * 221 / 256, (119 + 60 - 144 - 84) * 273 / 256),
         "the square in front attacked: no path bonus"},
    };
    expect_terms(cases);
}

// King safety is the shelter when the attacker lacks a queen or material,
// else the shelter minus the danger entry of its attack units, from the
// root colour's own table for its king and the enemy table for the other.
TEST_F(R5EvalTerms, KingSafetyCases) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Color colour;
        ScorePair white_root, black_root;
        const char* why;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/R2R2K1 w - - 0 1", BLACK, make_score(263, -16), make_score(263, -16),
         "no queen: no attack set-up, the shelter alone"},
        {"6k1/5ppp/8/3Q4/8/8/5PPP/6K1 w - - 0 1", BLACK, make_score(263, -16), make_score(263, -16),
         "a queen alone is below 2720 of material"},
        // Qd6 and Re1 (3791) against g8 behind f7 g7 h7 (shelter 263): the
        // queen alone hits the ring, weight 5, and f8, which only the king
        // guards: min(20, 1 * 5 / 2) + 3 * (1 + 1) - 263 / 32 = 0; safe
        // queen checks on d8 and b8 (2 * 12) and a rook check on e8 (8): 32
        // units, t = 409: 307 * 409 / 256 = 490 as the other king, 271 *
        // 409 / 256 = 432 as the root colour's.
        {"6k1/5ppp/3Q4/8/8/8/5PPP/4R1K1 b - - 0 1", BLACK, make_score(263 - 490, -16), make_score(263 - 432, -16),
         "queen checks and a rook check"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(traced_for(board, WHITE).terms[c.colour][TERM_KING], c.white_root) << c.why;
        EXPECT_EQ(traced_for(board, BLACK).terms[c.colour][TERM_KING], c.black_root) << c.why;
    }
}

// The unstoppable-pawn bonus: (0, 20) per rank of the most advanced passed
// or candidate pawn of a side whose opponent has only pawns. No row shows
// it, so it is what the total holds beyond the rows and the tempo (exact
// here: at most one side has pieces, so the mobility row is not rounded
// apart from the total).
TEST_F(R5EvalTerms, UnstoppablePawnCases) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        ScorePair expected;  // white's bonus minus black's
        const char* why;
    } cases[] = {
        {"7k/6pp/8/8/P7/8/1P6/K7 w - - 0 1", make_score(0, 3 * 20 - 1 * 20), "a4 for white, g7 for black"},
        {"7k/6pp/8/8/P7/8/1P6/K6R w - - 0 1", make_score(0, 3 * 20), "black's bonus needs white without pieces"},
        {"r6k/6pp/8/8/P7/8/1P6/K7 w - - 0 1", make_score(0, -1 * 20), "and white's black without pieces"},
        {"7k/8/8/8/8/8/PP6/K7 w - - 0 1", make_score(0, 1 * 20), "pawns against a bare king, on the second rank"},
        {"7k/1p6/8/8/8/8/PP6/K7 w - - 0 1", make_score(0, 1 * 20),
         "the candidate a2 counts like a passed pawn; the opposed b7 is neither"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        const EvalTrace t = traced_for(board, WHITE);
        ScorePair rows = t.terms[WHITE][TERM_MATERIAL] + t.terms[WHITE][TERM_IMBALANCE] +
                         apply_weight(t.terms[WHITE][TERM_PAWN], EvalWeights[WEIGHT_PAWN_STRUCTURE]) +
                         (board.side_to_move == WHITE ? TEMPO_BONUS : -TEMPO_BONUS);
        for (EvalTerm term : {TERM_KNIGHT, TERM_BISHOP, TERM_ROOK, TERM_QUEEN, TERM_MOBILITY, TERM_KING, TERM_THREAT,
                              TERM_PASSED, TERM_SPACE})
            rows += t.terms[WHITE][term] - t.terms[BLACK][term];
        EXPECT_EQ(t.terms[WHITE][TERM_TOTAL] - rows, c.expected) << c.why;
    }
}
