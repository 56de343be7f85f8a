// Tessel's static evaluation: colour symmetry without a margin, the report
// text, the value-function cut-off, and hand-worked cases of the terms that
// differ from release 4 (pinned pieces, knights against few pawns, passed
// pawns guarded from behind or short of pawns, the unstoppable-pawn bonus,
// king danger weighed for the side to move).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/r4/scales.h"
#include "eval/r4/eval_context.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/material.h"
#include "eval/r4/pawns.h"
#include "eval/r4/weights.h"
#include "protocol/benchmark_driver.h"
#include "tests/r4/eval_support.h"
#include "tests/surplus_positions.h"

namespace {

struct Position {
    const char* fen;
    bool chess960;
};

// Middlegames, king attacks, pins of every kind, passed and candidate
// pawns with and without pieces, opposite bishops and Chess960 corners,
// beside the thirty bench positions.
const Position EXTRA_POSITIONS[] = {
    {"r1b2rk1/pp3ppp/2n1p3/q7/3P4/P1PB1N2/5PPP/R2QK2R w KQ - 0 1", false},
    {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 b - - 0 1", false},
    {"6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 w - - 0 1", false},
    {"2kr3r/ppp2ppp/2n5/2b1p3/4P1q1/2NP1N2/PPP2PPP/R2QKB1R b KQ - 0 9", false},
    {"4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1", false},
    {"4k2b/8/8/8/8/2B5/8/K7 b - - 0 1", false},
    {"4k3/1b6/8/8/4r3/2N5/4B3/K3R3 w - - 0 1", false},
    {"6k1/p2R3p/8/8/8/8/P6P/6K1 w - - 0 1", false},
    {"n3k3/8/8/4P3/8/8/8/K3R3 w - - 0 1", false},
    {"8/5k2/8/1P2p3/8/6P1/5K2/8 w - - 0 1", false},
    {"4k3/8/2p5/8/3P4/2P5/8/4K1n1 b - - 0 1", false},
    {"8/8/4P3/8/7k/p7/P7/7K w - - 0 1", false},
    {"8/5pk1/6p1/8/3B4/2b5/5PPK/8 w - - 0 1", false},
    {"r3k3/5p2/8/3b4/3B4/8/5P2/R3K3 w Qq - 0 1", false},
    {"bnrqkrnb/pppppppp/8/8/8/8/PPPPPPPP/BNRQKRNB w FCfc - 0 1", true},
    {"bnrqkrnb/2pppppp/1p6/p7/P7/1P6/2PPPPPP/BNRQKRNB b - - 0 1", true},
};

std::vector<Position> symmetry_positions() {
    std::vector<Position> positions;
    for (int i = 0; i < 30; ++i) positions.push_back({BENCHMARK_FEN_TEXTS[i], false});
    for (const Position& p : EXTRA_POSITIONS) positions.push_back(p);
    return positions;
}

bool white_part_only(int term) {
    return term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_TOTAL;
}

// The traced evaluation with the root colour the side to move.
EvalTrace traced(const Board& board, Value& value) {
    root_color = board.side_to_move;
    Trace = EvalTrace();
    TraceStream.str(std::string());
    value = evaluate_traced(board);
    return Trace;
}

// The final value the report prints, in pawns.
double reported_total(const std::string& report) {
    const std::size_t at = report.find("Total evaluation: ");
    return at == std::string::npos ? 0.0 : std::atof(report.c_str() + at + 18);
}

// ---------------------------------------------------------------------------
// Colour symmetry
// ---------------------------------------------------------------------------

// The flip mirrors the board and hands the move to the other side: the
// value from the side to move stays, the total negates, the colour columns
// swap. Every blended value is a multiple of 4.
TEST(TesselEvaluate, FlipKeepsValueNegatesTotalAndSwapsColumns) {
    auto owner = make_cache_owner();
    for (const Position& p : symmetry_positions()) {
        Board board = board_with_owner(p.fen, owner.get(), p.chess960);
        root_color = board.side_to_move;
        const Value v1 = evaluate(board);
        // An endgame value function answers unblended.
        const bool blended =
            probe_material(board, owner->material_cache, &owner->endgame_registry).value_function == nullptr;
        Value tv1;
        const EvalTrace t1 = traced(board, tv1);
        const std::string report1 = eval_report(board);

        flip_board(board);
        root_color = board.side_to_move;
        const Value v2 = evaluate(board);
        Value tv2;
        const EvalTrace t2 = traced(board, tv2);
        const std::string report2 = eval_report(board);

        EXPECT_EQ(tv1, v1) << p.fen;
        EXPECT_EQ(v2, v1) << p.fen;
        if (blended) {
            EXPECT_EQ(v1 % 4, 0) << p.fen;
        }
        for (int term = 1; term < TERM_COUNT; ++term) {
            if (white_part_only(term)) {
                EXPECT_EQ(t2.terms[WHITE][term], -t1.terms[WHITE][term]) << p.fen << " term " << term;
            } else {
                EXPECT_EQ(t2.terms[WHITE][term], t1.terms[BLACK][term]) << p.fen << " term " << term;
                EXPECT_EQ(t2.terms[BLACK][term], t1.terms[WHITE][term]) << p.fen << " term " << term;
            }
        }
        EXPECT_NEAR(reported_total(report2), -reported_total(report1), 0.006) << p.fen;
    }
}

// ---------------------------------------------------------------------------
// The report
// ---------------------------------------------------------------------------

const char* const HEADER =
    "           Eval term |    White    |    Black    |     Total     \n"
    "                     |   MG    EG  |   MG    EG  |   MG     EG   \n"
    "---------------------+-------------+-------------+---------------\n";

// The start position: both sides alike, so only the tempo (24, 11) shows,
// and only in the total; knights and bishops behind their pawns, the h1
// rook shut in beside its king with one square (the knight's) to go.
const char* const START_ROWS =
    "Material, PST, Tempo |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
    "  Material imbalance |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
    "               Pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
    "             Knights |  0.16  0.00 |  0.16  0.00 |  +0.00  +0.00 \n"
    "             Bishops | -0.16 -0.48 | -0.16 -0.48 |  +0.00  +0.00 \n"
    "               Rooks | -0.41  0.00 | -0.41  0.00 |  +0.00  +0.00 \n"
    "              Queens |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "            Mobility | -0.52 -0.80 | -0.52 -0.80 |  +0.00  +0.00 \n"
    "         King safety |  1.33 -0.08 |  1.33 -0.08 |  +0.00  +0.00 \n"
    "             Threats |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "        Passed pawns |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
    "               Space |  0.46  0.00 |  0.46  0.00 |  +0.00  +0.00 \n"
    "---------------------+-------------+-------------+---------------\n";

TEST(TesselEvalReport, StartPositionWithEitherSideToMove) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        const char* total;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "               Total |   ---   --- |   ---   --- |  +0.12  +0.06 \n"
         "\nScaling: 100.00% MG,   0.00% * 100.00% EG.\nTotal evaluation: 0.12"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1",
         "               Total |   ---   --- |   ---   --- |  -0.12  -0.06 \n"
         "\nScaling: 100.00% MG,   0.00% * 100.00% EG.\nTotal evaluation: -0.12"},
    };
    for (const auto& c : cases) {
        const Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(eval_report(board), std::string(HEADER) + START_ROWS + c.total) << c.fen;
    }
}

// An Italian opening: the material row is the piece-square balance alone,
// the tempo enters the total only.
TEST(TesselEvalReport, FixedMiddlegame) {
    auto owner = make_cache_owner();
    const Board board =
        board_with_owner("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", owner.get());
    const std::string expected = std::string(HEADER) +
        "Material, PST, Tempo |   ---   --- |   ---   --- |  -0.35  -0.21 \n"
        "  Material imbalance |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
        "               Pawns |   ---   --- |   ---   --- |  +0.00  +0.00 \n"
        "             Knights |  0.08  0.00 |  0.00  0.00 |  +0.08  +0.00 \n"
        "             Bishops | -0.24 -0.48 | -0.16 -0.48 |  -0.08  +0.00 \n"
        "               Rooks | -0.37  0.00 | -0.37  0.00 |  +0.00  +0.00 \n"
        "              Queens |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
        "            Mobility |  0.19  0.13 |  0.29  0.26 |  -0.10  -0.14 \n"
        "         King safety |  1.33 -0.08 |  1.33 -0.08 |  +0.00  +0.00 \n"
        "             Threats |  0.07  0.39 |  0.16  0.25 |  -0.09  +0.15 \n"
        "        Passed pawns |  0.00  0.00 |  0.00  0.00 |  +0.00  +0.00 \n"
        "               Space |  0.46  0.00 |  0.46  0.00 |  +0.00  +0.00 \n"
        "---------------------+-------------+-------------+---------------\n"
        "               Total |   ---   --- |   ---   --- |  -0.42  -0.14 \n"
        "\nScaling: 100.00% MG,   0.00% * 100.00% EG.\nTotal evaluation: -0.40";
    EXPECT_EQ(eval_report(board), expected);
}

// King, bishop and knight against king has a value function: its value
// comes unscaled, and the report shows an all-zero table with no scaling
// lines.
TEST(TesselEvalReport, ValueFunctionPrintsZeroRowsAndNoScaling) {
    auto owner = make_cache_owner();
    const Board board = board_with_owner("8/8/8/4k3/8/8/8/KBN5 w - - 0 1", owner.get());
    const std::string report = eval_report(board);
    EXPECT_EQ(report.find("Scaling"), std::string::npos);
    EXPECT_EQ(report.find("Total evaluation"), std::string::npos);
    std::size_t rows = 0;
    std::size_t begin = std::string(HEADER).size();
    ASSERT_EQ(report.substr(0, begin), HEADER);
    while (begin < report.size()) {
        const std::size_t end = report.find('\n', begin);
        const std::string line = report.substr(begin, end - begin);
        begin = end == std::string::npos ? report.size() : end + 1;
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos || line[0] == '-') continue;
        ++rows;
        for (char ch : line.substr(bar)) EXPECT_TRUE(ch < '1' || ch > '9') << line;
    }
    EXPECT_EQ(rows, 13u);  // twelve term rows and the total
    // The traced twin answers the function's value too.
    EXPECT_EQ(evaluate_traced(board), evaluate(board));
}

// The factor of the scaling line for opposite-coloured bishops: 32 with
// bishops alone (and more than one pawn), 50 with other pieces beside them,
// the stored factor once the game phase is full.
TEST(TesselEvaluate, OppositeBishopFactors) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        int factor;
    } cases[] = {
        {"4k3/5p2/8/3b4/3B4/8/5P2/4K3 w - - 0 1", 32},
        {"4k3/5p2/8/3b4/3B4/8/5P2/4K3 b - - 0 1", 32},
        {"r3k3/5p2/8/3b4/3B4/8/5P2/R3K3 w - - 0 1", 50},
        {"4k3/5p2/8/4b3/3B4/8/5P2/4K3 w - - 0 1", 64},  // same-coloured bishops
    };
    for (const auto& c : cases) {
        const Board board = board_with_owner(c.fen, owner.get());
        const std::string report = eval_report(board);
        const std::size_t at = report.find("% * ");
        ASSERT_NE(at, std::string::npos) << c.fen;
        EXPECT_NEAR(std::atof(report.c_str() + at + 4), 100.0 * c.factor / 64, 0.006) << c.fen;
    }
}

// An absurd surplus of material: the report sums it beyond the limit, and
// the value the search takes stops at the limit (a lone king's value
// function included).
TEST(TesselEvaluate, SurplusOfMaterialStopsAtTheLimit) {
    expect_limit_leaves_room(STATIC_VALUE_LIMIT, MATE_BOUND, KNOWN_WIN_VALUE);
    auto owner = make_cache_owner();
    expect_surplus_values_stop_at_the_limit(STATIC_VALUE_LIMIT, [&](const std::string& fen) {
        Board board = board_with_owner(fen, owner.get());
        Value unbounded = 0;
        traced(board, unbounded);
        return std::make_pair(unbounded, evaluate(board));
    });
}

// ---------------------------------------------------------------------------
// Terms by hand
// ---------------------------------------------------------------------------

// Each case also seen from the other colour.
void expect_term_rows(const std::vector<TermCase>& cases) {
    expect_traced_rows(
        cases,
        [](const Board& board) {
            Value value;
            return traced(board, value);
        },
        true);
}

constexpr ScorePair S(int mg, int eg) { return make_score(mg, eg); }

// Mobility rows are weighted by (289, 344) / 256. Pawns (which have no
// mobility) or a queen keep the endgame functions away.
TEST(TesselPieces, PinnedPiecesAndKnightsAgainstFewPawns) {
    expect_term_rows({
        // A knight pinned on its king's file has no move on that line.
        {"4r1k1/7p/8/8/8/8/4N2P/4K3 w - - 0 1", TERM_MOBILITY, WHITE, S(-39, -40), "pinned knight, file"},
        {"4k2b/7p/8/8/8/8/1N5P/K7 w - - 0 1", TERM_MOBILITY, WHITE, S(-39, -40), "pinned knight, diagonal"},
        // A bishop pinned on its diagonal keeps b2, d4, e5, f6, g7, h8.
        {"4k2b/7p/8/8/8/2B5/7P/K7 w - - 0 1", TERM_MOBILITY, WHITE, S(67, 73), "bishop pinned along its line"},
        // Knight in the corner (no outpost, no pawn ahead): 8, 4 per enemy
        // pawn fewer than five.
        {"q3k3/8/8/8/8/8/7P/N3K3 w - - 0 1", TERM_KNIGHT, WHITE, S(-40, -20), "no enemy pawn"},
        {"q3k3/5ppp/8/8/8/8/7P/N3K3 w - - 0 1", TERM_KNIGHT, WHITE, S(-16, -8), "three enemy pawns"},
        {"q3k3/3ppppp/8/8/8/8/7P/N3K3 w - - 0 1", TERM_KNIGHT, WHITE, S(0, 0), "five enemy pawns"},
        {"q3k3/pppppppp/8/8/8/8/7P/N3K3 w - - 0 1", TERM_KNIGHT, WHITE, S(0, 0), "eight enemy pawns"},
    });
}

// Rook and bishop terms Tessel keeps from release 4, on its context.
TEST(TesselPieces, RookOnPawnsAndCornerBishop) {
    expect_term_rows({
        // Rook on e5 eyeing a5 and e7: twice (10, 28), and (19, 10) for the
        // file without an own pawn.
        {"4k3/4p3/8/p3R3/8/8/7P/4K3 w - - 0 1", TERM_ROOK, WHITE, S(39, 66), "rook on pawns, half-open file"},
        // Bishop a1 behind its b2 pawn without the Chess960 flag: only the
        // own pawn on its colour, (8, 12).
        {"4k3/8/8/8/8/8/1P6/B3K3 w - - 0 1", TERM_BISHOP, WHITE, S(-8, -12), "corner bishop, no Chess960"},
    });
}

// A white pawn on e5, kings a1 and h8, a black knight on a8 keeping the
// endgame functions away. Unweighted: base (102, 70), king distances
// 6 * (5 * 3 - 2 * 5) - 6 * 6 = -6, free path k = 15 (mg and eg + 90);
// weighted by (221, 273) / 256.
TEST(TesselPassedPawns, PathGuardedFromBehindAndShortOfPawns) {
    expect_term_rows({
        {"n6k/8/8/4P3/8/8/8/K7 w - - 0 1", TERM_PASSED, WHITE, S(165, 164), "free path"},
        // Own rook behind: the whole path counts as defended, k = 21.
        {"n6k/8/8/4P3/8/8/8/K3R3 w - - 0 1", TERM_PASSED, WHITE, S(196, 202), "rook behind"},
        // Black has two pawns to white's one: a quarter more end game, 154 + 38.
        {"n6k/pp6/8/4P3/8/8/8/K7 w - - 0 1", TERM_PASSED, WHITE, S(165, 204), "fewer pawns"},
    });
}

// Candidate pawns in the pawn entry: not passed, opposed, backward or
// isolated, with as many own pawns beside or behind as enemy pawns ahead on
// the next files.
TEST(TesselPawns, CandidatePawns) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        Bitboard white;
        const char* why;
    } cases[] = {
        {"4k3/8/2p5/8/3P4/2P5/8/4K3 w - - 0 1", SquareBit[SQ_D4], "one supporter against one pawn"},
        {"4k3/8/2p1p3/8/3P4/2P5/8/4K3 w - - 0 1", 0, "two enemy pawns ahead"},
        {"4k3/3p4/2p5/8/3P4/2P5/8/4K3 w - - 0 1", 0, "opposed"},
        {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", 0, "isolated and passed"},
        {"4k3/8/8/8/3P4/2P5/8/4K3 w - - 0 1", 0, "passed"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_EQ(probe_pawns(board, owner->pawn_cache).candidate_pawns[WHITE], c.white) << c.why << ": " << c.fen;
        flip_board(board);
        Bitboard mirrored = 0;
        for (Bitboard b = c.white; b;) mirrored |= SquareBit[pop_lowest_bit(b) ^ 56];
        EXPECT_EQ(probe_pawns(board, owner->pawn_cache).candidate_pawns[BLACK], mirrored)
            << c.why << " (flipped): " << c.fen;
    }
}

// (0, 20) times the relative rank of the most advanced passed or candidate
// pawn, for a side whose opponent has no pieces.
TEST(TesselEvaluate, UnstoppablePawnConditions) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        ScorePair white, black;
        const char* why;
    } cases[] = {
        {"4k3/8/8/1P6/8/8/P7/4K3 w - - 0 1", S(0, 80), S(0, 0), "most advanced passed pawn b5"},
        {"4k3/8/2p5/8/3P4/2P5/8/4K3 w - - 0 1", S(0, 60), S(0, 0), "candidate d4 (c3 is opposed)"},
        {"4k3/8/8/1P6/8/8/8/4K2n w - - 0 1", S(0, 0), S(0, 0), "the opponent has a knight"},
        {"4k3/7p/8/8/8/8/P7/4K2N w - - 0 1", S(0, 20), S(0, 0), "the side with pieces gains"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", S(0, 0), S(0, 0), "no pawns"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EvalContext ctx;
        ctx.pawn_entry = &probe_pawns(board, owner->pawn_cache);
        EXPECT_EQ(evaluate_unstoppable_pawns(board, WHITE, ctx), c.white) << c.why << ": " << c.fen;
        EXPECT_EQ(evaluate_unstoppable_pawns(board, BLACK, ctx), c.black) << c.why << ": " << c.fen;
    }
}

// ---------------------------------------------------------------------------
// King safety
// ---------------------------------------------------------------------------

// Both kings under attack; the side to move's king is weighed by
// "Cowardice", the other by "Aggressiveness".
TEST(TesselKingSafety, CowardiceZeroEmptiesTheOwnTable) {
    auto owner = make_cache_owner();
    const char* fens[] = {
        "6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 w - - 0 1",
        "6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 b - - 0 1",
    };
    for (const char* fen : fens) {
        Board board = board_with_owner(fen, owner.get());
        const Color us = board.side_to_move;
        Value value;
        const EvalTrace before = traced(board, value);
        WeightOptions weights;
        weights.set("Cowardice", "0");
        const EvalTrace after = traced(board, value);
        EXPECT_EQ(after.terms[~us][TERM_KING], before.terms[~us][TERM_KING]) << fen;
        EXPECT_GT(mg_value(after.terms[us][TERM_KING]), mg_value(before.terms[us][TERM_KING])) << fen;
        for (int i = 0; i < 128; ++i) EXPECT_EQ(KingDanger[1][i], ScorePair()) << i;
        // With both tables empty only the shelter is left, as with a lone
        // attacker.
        weights.set("Aggressiveness", "0");
        const EvalTrace shelter = traced(board, value);
        EXPECT_EQ(shelter.terms[us][TERM_KING], after.terms[us][TERM_KING]) << fen;
    }
}

// Queen e4 and bishop d3 (seeing through its queen) aim at h7, a square
// only the black king guards: one safe queen contact check, 24 units, 48
// with white to move. With the root colour white in both, the black king
// reads the enemy table; its row is shelter - KingDanger[0][units] with
// units 24 apart, and the shelter is the row left when that table is empty.
TEST(TesselKingSafety, SafeQueenContactCountsDoubleForTheAttackerToMove) {
    auto owner = make_cache_owner();
    auto black_king_row = [&](const char* fen) {
        const Board board = board_with_owner(fen, owner.get());
        root_color = WHITE;
        Trace = EvalTrace();
        TraceStream.str(std::string());
        evaluate_traced(board);
        return Trace.terms[BLACK][TERM_KING];
    };
    const char* white_to_move = "6k1/5pp1/7p/8/4Q3/3B4/5PPP/6K1 w - - 0 1";
    const char* black_to_move = "6k1/5pp1/7p/8/4Q3/3B4/5PPP/6K1 b - - 0 1";
    const ScorePair attacker_to_move = black_king_row(white_to_move);
    const ScorePair defender_to_move = black_king_row(black_to_move);
    ScorePair danger[128];
    for (int i = 0; i < 128; ++i) danger[i] = KingDanger[0][i];

    WeightOptions weights;
    weights.set("Aggressiveness", "0");
    const ScorePair shelter = black_king_row(black_to_move);
    EXPECT_EQ(black_king_row(white_to_move), shelter);

    bool found = false;
    for (int units = 1; units + 24 <= KING_DANGER_MAX_INDEX; ++units)
        found = found || (shelter - danger[units] == defender_to_move &&
                          shelter - danger[units + 24] == attacker_to_move);
    EXPECT_TRUE(found);
    EXPECT_NE(attacker_to_move, defender_to_move);
}

// A lone attacker, however heavy, leaves the shelter alone: the king row
// does not move when both king-danger tables are emptied.
TEST(TesselKingSafety, LoneAttackerGivesShelterOnly) {
    auto owner = make_cache_owner();
    Board board = board_with_owner("3qk3/8/8/8/8/8/5PPP/6K1 b - - 0 1", owner.get());
    Value value;
    const EvalTrace full = traced(board, value);
    WeightOptions weights;
    weights.set("Cowardice", "0").set("Aggressiveness", "0");
    const EvalTrace shelter = traced(board, value);
    EXPECT_EQ(full.terms[WHITE][TERM_KING], shelter.terms[WHITE][TERM_KING]);
}

}  // namespace
