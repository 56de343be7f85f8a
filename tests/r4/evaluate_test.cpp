// Release 4's static evaluation: colour symmetry with its margin, the
// value-function cut-off, hand-worked rows of the terms, the race of
// unstoppable pawns, the margin and the phase blend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "eval/r4/endgame.h"
#include "eval/r4/eval_constants.h"
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/r4/material.h"
#include "eval/r4/weights.h"
#include "protocol/r4/benchmark.h"
#include "tests/r4/eval_support.h"

namespace {

struct Position {
    const char* fen;
    bool chess960;
};

// Middlegames, king attacks on one or both kings, passed pawns, pawn races,
// opposite bishops, Chess960 corners, and unchecked set-ups with a pawn on
// its last rank, beside the bench positions.
const Position EXTRA_POSITIONS[] = {
    {"r1b2rk1/pp3ppp/2n1p3/q7/3P4/P1PB1N2/5PPP/R2QK2R w KQ - 0 1", false},
    {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 w - - 0 1", false},
    {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 b - - 0 1", false},
    {"6k1/5ppp/3b4/6NQ/6nq/3B4/5PPP/6K1 w - - 0 1", false},
    {"2kr3r/ppp2ppp/2n5/2b1p3/4P1q1/2NP1N2/PPP2PPP/R2QKB1R b KQ - 0 9", false},
    {"6k1/p2R3p/8/8/8/8/P6P/6K1 w - - 0 1", false},
    {"6k1/p7/8/7P/8/8/6P1/6KR w - - 0 1", false},
    {"4k3/8/p1n5/1B6/8/8/P7/4K3 w - - 0 1", false},
    {"8/5k2/8/1P2p3/8/6P1/5K2/8 w - - 0 1", false},
    {"k7/n7/8/8/8/7P/8/1K6 w - - 0 1", false},
    {"8/8/4P3/8/7k/p7/P7/7K w - - 0 1", false},
    {"8/8/4P3/8/7k/p7/P7/7K b - - 0 1", false},
    {"8/8/4P3/8/2k5/pp6/1P6/7K w - - 0 1", false},
    {"8/8/4P3/8/7k/1p6/2K5/8 w - - 0 1", false},
    {"8/5pk1/6p1/8/3B4/2b5/5PPK/8 w - - 0 1", false},
    {"4k3/8/8/8/2B1P3/8/3b4/4K3 w - - 0 1", false},
    {"r3k3/5p2/8/3b4/3B4/8/5P2/R3K3 w Qq - 0 1", false},
    {"bnrqkrnb/pppppppp/8/8/8/8/PPPPPPPP/BNRQKRNB w FCfc - 0 1", true},
    {"qbbnnrkr/pppppppp/8/8/8/8/PPPPPPPP/QBBNNRKR w HFhf - 0 1", true},
    {"bnrqkrnb/2pppppp/1p6/p7/P7/1P6/2PPPPPP/BNRQKRNB b - - 0 1", true},
    {"4k2P/p7/8/8/8/8/7r/R3K3 w - - 0 1", false},
    {"r3k2P/1p6/8/8/8/8/p7/R3K3 b - - 0 1", false},
};

std::vector<Position> symmetry_positions() {
    std::vector<Position> positions;
    for (const char* fen : BENCHMARK_POSITIONS) positions.push_back({fen, false});
    for (const Position& p : EXTRA_POSITIONS) positions.push_back(p);
    return positions;
}

bool white_part_only(int term) {
    return term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_UNSTOPPABLE ||
           term == TERM_TOTAL;
}

// The evaluation as the search gets it, with the root colour the side to
// move (as the search start sets it).
Value evaluate_at_root(const Board& board, Value& margin) {
    root_color = board.side_to_move;
    return evaluate(board, margin);
}

// The traced evaluation with the root colour the side to move.
EvalTrace traced(const Board& board, Value& value, Value& margin) {
    root_color = board.side_to_move;
    Trace = EvalTrace();
    TraceStream.str(std::string());
    value = evaluate_traced(board, margin);
    return Trace;
}

// The closing lines the traced evaluation wrote.
std::string closing_lines(const Board& board) {
    const std::string report = eval_report(board);
    const std::size_t at = report.find("\nUncertainty margin: ");
    return at == std::string::npos ? std::string() : report.substr(at);
}

std::string swap_margins(const std::string& closing) {
    const std::size_t w = closing.find("White: ") + 7, comma = closing.find(',', w);
    const std::size_t b = closing.find("Black: ") + 7, end = closing.find('\n', b);
    return closing.substr(0, w) + closing.substr(b, end - b) + closing.substr(comma, b - comma) +
           closing.substr(w, comma - w) + closing.substr(end);
}

std::string negate_final_value(const std::string& closing) {
    const std::size_t at = closing.find("Total evaluation: ") + 18;
    const std::string head = closing.substr(0, at), number = closing.substr(at);
    if (number[0] == '-') return head + number.substr(1);
    return number == "0.00" ? closing : head + "-" + number;
}

void expect_term_rows(const std::vector<TermCase>& cases) {
    expect_traced_rows(cases, [](const Board& board) {
        Value value, margin;
        return traced(board, value, margin);
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// Colour symmetry
// ---------------------------------------------------------------------------

// The flip mirrors the board and hands the move (and with it the root
// colour) to the other side: the value and margin from the side to move stay,
// the total negates, the colour columns swap, and the closing lines swap their
// margins and negate the final value.
TEST(R4Evaluate, FlipKeepsValueNegatesTotalAndSwapsColumns) {
    auto owner = make_cache_owner();
    for (const Position& p : symmetry_positions()) {
        Board board = board_with_owner(p.fen, owner.get(), p.chess960);
        Value v1, m1, tv1, tm1;
        v1 = evaluate_at_root(board, m1);
        const EvalTrace t1 = traced(board, tv1, tm1);
        const std::string closing1 = closing_lines(board);

        flip_board(board);
        Value v2, m2, tv2, tm2;
        v2 = evaluate_at_root(board, m2);
        const EvalTrace t2 = traced(board, tv2, tm2);
        const std::string closing2 = closing_lines(board);

        // The traced twin gives the same value and margin.
        EXPECT_EQ(tv1, v1) << p.fen;
        EXPECT_EQ(tm1, m1) << p.fen;
        EXPECT_EQ(v2, v1) << p.fen;
        EXPECT_EQ(m2, m1) << p.fen;
        EXPECT_GE(m1, 0) << p.fen;
        for (int term = 1; term < TERM_COUNT; ++term) {
            if (white_part_only(term)) {
                EXPECT_EQ(t2.terms[WHITE][term], -t1.terms[WHITE][term]) << p.fen << " term " << term;
            } else {
                EXPECT_EQ(t2.terms[WHITE][term], t1.terms[BLACK][term]) << p.fen << " term " << term;
                EXPECT_EQ(t2.terms[BLACK][term], t1.terms[WHITE][term]) << p.fen << " term " << term;
            }
        }
        if (!closing1.empty()) EXPECT_EQ(closing2, negate_final_value(swap_margins(closing1))) << p.fen;
        else EXPECT_EQ(closing2, "") << p.fen;
    }
}

// Moving the same placement's turn to the other side changes the tempo and
// what depends on the side to move (contact checks, the race), never the
// pieces' rows.
TEST(R4Evaluate, StartPositionIsTheTempoFromEitherSide) {
    auto owner = make_cache_owner();
    for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"}) {
        Board board = board_with_owner(fen, owner.get());
        Value margin = -1;
        EXPECT_EQ(evaluate_at_root(board, margin), 24) << fen;
        EXPECT_EQ(margin, 0) << fen;
    }
}

// ---------------------------------------------------------------------------
// Value functions
// ---------------------------------------------------------------------------

// A configuration with an endgame value function answers that function's
// value with margin 0, leaves every row at 0 and writes no closing lines; the
// flipped board (the other side strong and to move) answers the same.
TEST(R4Evaluate, ValueFunctionReplacesEveryTerm) {
    auto owner = make_cache_owner();
    const char* const fens[] = {
        "8/8/8/4k3/8/8/4P3/4K3 w - - 0 1",  // KPK
        "8/8/8/4k3/8/8/8/4K3 b - - 0 1",    // KK
        "8/8/8/4k3/8/8/2B5/4K3 w - - 0 1",  // KBK
        "8/8/8/4k3/8/8/2N5/4K3 b - - 0 1",  // KNK
        "8/8/8/4k3/8/8/2NB4/4K3 w - - 0 1", // KBNK
        "8/8/3n4/4k3/8/8/2BB4/4K3 w - - 0 1", // KBBKN
        "8/8/8/4k3/8/8/8/R3K3 w - - 0 1",   // KRK (lone king)
        "8/8/8/4k3/8/8/8/Q3K3 b - - 0 1",   // KQK (lone king)
        "8/1r6/8/4k3/8/8/8/Q3K3 w - - 0 1", // KQKR
    };
    for (const char* fen : fens) {
        Board board = board_with_owner(fen, owner.get());
        MaterialCacheEntry& me = probe_material(board, owner->material_cache, &owner->endgame_registry);
        ASSERT_NE(me.value_function, nullptr) << fen;
        Value margin = -1;
        EXPECT_EQ(evaluate_at_root(board, margin), me.value_function->evaluate(board)) << fen;
        EXPECT_EQ(margin, 0) << fen;

        const std::string report = eval_report(board);
        EXPECT_EQ(report.find("Uncertainty"), std::string::npos) << fen;
        EXPECT_EQ(report.find("Total evaluation"), std::string::npos) << fen;
        for (int c = 0; c < COLOR_NB; ++c)
            for (int term = 0; term < TERM_COUNT; ++term)
                EXPECT_EQ(Trace.terms[c][term], ScorePair()) << fen << " term " << term;

        const Value value = evaluate_at_root(board, margin);
        flip_board(board);
        Value flipped_margin = -1;
        EXPECT_EQ(evaluate_at_root(board, flipped_margin), value) << fen;
        EXPECT_EQ(flipped_margin, 0) << fen;
    }
}

// An absurd surplus of material: the report sums it beyond the limit, and
// the value the search takes stops at the limit (a lone king's value
// function included), its margin with it.
TEST(R4Evaluate, SurplusOfMaterialStopsAtTheLimit) {
    expect_surplus_values_and_margins_stop_at_the_limit(
        [](const Board& board, Value& value, Value& margin) { traced(board, value, margin); }, evaluate_at_root);
}

// ---------------------------------------------------------------------------
// Hand-worked rows
// ---------------------------------------------------------------------------

TEST(R4EvalTerms, PieceRows) {
    expect_term_rows({
        // d7: on the seventh with the king on the eighth (11, 20), the pawns
        // a7 and h7 on its rank 2 x (10, 28), an open file (43, 21).
        {"6k1/p2R3p/8/8/8/8/P6P/6K1 w - - 0 1", TERM_ROOK, WHITE, make_score(74, 97), "rook on the seventh"},
        // Its 14 squares: MobilityBonus (37, 124) weighted by (289, 344).
        {"6k1/p2R3p/8/8/8/8/P6P/6K1 w - - 0 1", TERM_MOBILITY, WHITE, make_score(41, 166), "rook mobility"},
        {"6k1/3Q4/8/8/8/p7/P7/4K3 w - - 0 1", TERM_QUEEN, WHITE, make_score(3, 8), "queen on the seventh"},
        // h1 shut in by its king on g1 and the h-pawn, no castling right:
        // 2 x (90 - 8 x mobility, 0).
        {"6k1/p7/8/8/8/8/5PPP/6KR w - - 0 1", TERM_ROOK, WHITE, make_score(-180, 0), "trapped rook, mobility 0"},
        {"6k1/p7/8/7P/8/8/6P1/6KR w - - 0 1", TERM_ROOK, WHITE, make_score(-132, 0), "trapped rook, mobility 3"},
        // d5 behind e4, no black knight or bishop: v = 35 -> 87, (v, v).
        {"6k1/p7/8/3N4/4P3/8/P7/6K1 w - - 0 1", TERM_KNIGHT, WHITE, make_score(87, 87), "supported outpost"},
        // b5 attacked by a6 gets the pawn-threat penalty (56, 70), never the
        // pin bonus, and BISHOP_PAWNS for the a2 pawn on its colour.
        {"4k3/8/p1n5/1B6/8/8/P7/4K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(-64, -82), "bishop under pawn attack"},
        // Without a6: the pin (66, 11), the outpost (10, 10), minus (8, 12).
        {"4k3/8/2n5/1B6/8/8/P7/4K3 w - - 0 1", TERM_BISHOP, WHITE, make_score(68, 9), "pinning bishop"},
        // d3: outpost 5, one own pawn (g2) on its colour.
        {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 w - - 0 1", TERM_BISHOP, WHITE, make_score(-3, -7), "bishop outpost"},
        // h5 on the fifth sees h7 on its file: QUEEN_ON_PAWN.
        {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 w - - 0 1", TERM_QUEEN, WHITE, make_score(4, 20), "queen on pawns"},
    });
}

// A pinned knight keeps its whole attack set: e2 counts its six squares
// (MobilityBonus (37, 28), weighted (41, 37)).
TEST(R4EvalTerms, PinnedKnightKeepsItsMobility) {
    expect_term_rows({
        {"4r1k1/p7/8/8/8/8/P3N3/4K3 w - - 0 1", TERM_MOBILITY, WHITE, make_score(41, 37), "pinned knight"},
    });
}

TEST(R4EvalTerms, ThreatRows) {
    expect_term_rows({
        // Pawns a7 and h7 attacked by the rook, not guarded by pawns: the
        // pair (rook, pawn) once.
        {"6k1/p2R3p/8/8/8/8/P6P/6K1 w - - 0 1", TERM_THREAT, WHITE, make_score(0, 22), "rook against pawns"},
        // Knight c6 unguarded (25, 10); the bishop attacks a6 (7, 39) and c6
        // (24, 49).
        {"4k3/8/p1n5/1B6/8/8/P7/4K3 w - - 0 1", TERM_THREAT, WHITE, make_score(56, 98), "bishop against pawn and knight"},
        // The white bishop is unguarded: (25, 10), whatever attacks it.
        {"4k3/8/p1n5/1B6/8/8/P7/4K3 w - - 0 1", TERM_THREAT, BLACK, make_score(25, 10), "undefended minor"},
        // Two weak knights attacked by one bishop: (24, 49) once, and the
        // unguarded minors once.
        {"4k3/7p/1n3n2/8/3B4/8/P7/7K w - - 0 1", TERM_THREAT, WHITE, make_score(49, 59), "two knights, one pair"},
        // An undefended bishop that nothing attacks.
        {"4k3/7p/8/8/8/8/P1b5/7K w - - 0 1", TERM_THREAT, WHITE, make_score(25, 10), "lone undefended bishop"},
        // Knight, bishop and queen all attack pawns f7 and h7.
        {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 w - - 0 1", TERM_THREAT, WHITE, make_score(29, 117), "three attackers"},
    });
}

TEST(R4EvalTerms, PassedPawnRows) {
    expect_term_rows({
        // e4: r = 2, rr = 2; (34, 35), kings 2 x (5 x 3 - 2 x 4) - 2 x 5 on
        // the end-game side, a free path 15 x 2 on both: (64, 69) weighted.
        {"6k1/p7/8/3N4/4P3/8/P7/6K1 w - - 0 1", TERM_PASSED, WHITE, make_score(55, 73), "free path"},
        // h6 against a lone knight (817 < 818): r = 4, rr = 12; (204, 119),
        // kings 12 x (5 x 7 - 2 x 6) - 12 x 7, free path 15 x 12, then the
        // rook-file quarter on top: (384, 613) weighted.
        {"k7/8/7P/n7/8/8/8/1K6 w - - 0 1", TERM_PASSED, WHITE, make_score(331, 653), "rook pawn against a knight"},
        // The same against rook and pawn: a quarter less, (384, 369).
        {"k7/p7/7P/8/r7/8/8/1K6 w - - 0 1", TERM_PASSED, WHITE, make_score(331, 393), "rook pawn against a rook"},
        // e5: r = 3, rr = 6; (102, 70), kings 6 x (5 x 4 - 2 x 5) - 6 x 6.
        // The knight attacks the block square e6: k = 3.
        {"k7/6n1/8/4P3/8/8/8/1K6 w - - 0 1", TERM_PASSED, WHITE, make_score(103, 119), "attacked block square"},
        // A rook behind the pawn makes the whole path unsafe: k = 3 again.
        {"k7/p7/8/4P3/8/8/8/1K2r3 w - - 0 1", TERM_PASSED, WHITE, make_score(103, 119), "rook behind"},
        // The king on d6 guards e6 and e7 but not e8, which the knight
        // attacks: k = 3 + 2; kings 6 x (5 x 4 - 2 x 1) - 6 x 1.
        {"k7/6n1/3K4/4P3/8/8/8/8 w - - 0 1", TERM_PASSED, WHITE, make_score(113, 215), "guarded block, unsafe path"},
        // The knight on c5 attacks only e6, which the king guards: k = 3 + 4.
        {"k7/8/3K4/2n1P3/8/8/8/8 w - - 0 1", TERM_PASSED, WHITE, make_score(124, 228), "every unsafe square guarded"},
        // c3 and d3 side by side on their third rank: 14 + 20 each.
        {"4k2n/8/8/8/8/2PP4/8/4K3 w - - 0 1", TERM_PASSED, WHITE, make_score(0, 72), "phalanx on the third rank"},
        // f2, g2, h2 (7 each, the h-pawn a quarter more against no pieces).
        {"6k1/p7/8/8/8/8/5PPP/6KR w - - 0 1", TERM_PASSED, WHITE, make_score(0, 23), "second-rank pawns"},
        // a7 against a rook: a quarter less of 7.
        {"6k1/p7/8/8/8/8/5PPP/6KR w - - 0 1", TERM_PASSED, BLACK, make_score(0, 6), "rook pawn against a rook"},
    });
}

// Black's king g8 behind f7, g7, h7 (shelter 263, so 8 units less) under
// knight g5, bishop d3 and queen h5: 3 attackers of weight 9 (13 units), 5
// attacks next to the king and 2 undefended squares (21), two queen contact
// checks (2 x 12 with white to move, 2 x 6 with black). White to move: 50
// units in the table of the other side, (937 x 307 / 256) = 1123; black to
// move: 38 units in black's own table, 577 x 271 / 256 = 610.
TEST(R4EvalTerms, KingDangerAndMargin) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        ScorePair black_king;
        Value margin;  // of the side to move
        const char* margins;
    } cases[] = {
        {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 w - - 0 1", make_score(263 - 1123, -16), 0,
         "\nUncertainty margin: White: +0.00, Black: +5.67\n"},
        {"6k1/5ppp/8/6NQ/8/3B4/5PPP/6K1 b - - 0 1", make_score(263 - 610, -16), 610,
         "\nUncertainty margin: White: +0.00, Black: +3.08\n"},
        // Pawns e6 and h6 attack f7 and g7 next to the king: half an
        // attacker, so with the queen g4 2 attackers of weight 5 (5 units),
        // 1 + 2 squares (9), a queen contact check on g7 (12), queen checks
        // from g5 and g6 (6), and 5 more for the shelter of -165: 37 units,
        // 547 x 307 / 256 = 655.
        {"6k1/p7/4P2P/8/6Q1/8/8/R5K1 w - - 0 1", make_score(-165 - 655, -96), 0,
         "\nUncertainty margin: White: +0.00, Black: +3.31\n"},
        // A single attacker counts no danger.
        {"6k1/5ppp/8/7Q/8/8/5PPP/N5K1 w - - 0 1", make_score(263, -16), 0,
         "\nUncertainty margin: White: +0.00, Black: +0.00\n"},
        // Without a queen no king ring is built, whatever the other pieces.
        {"6k1/5ppp/8/6NR/8/3B4/5PPP/6K1 b - - 0 1", make_score(263, -16), 0,
         "\nUncertainty margin: White: +0.00, Black: +0.00\n"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        Value value, margin;
        const EvalTrace t = traced(board, value, margin);
        EXPECT_EQ(t.terms[BLACK][TERM_KING], c.black_king) << c.fen;
        EXPECT_EQ(margin, c.margin) << c.fen;
        Value search_margin = -1;
        evaluate_at_root(board, search_margin);
        EXPECT_EQ(search_margin, c.margin) << c.fen;
        EXPECT_NE(closing_lines(board).find(c.margins), std::string::npos) << c.fen << closing_lines(board);
    }
}

// ---------------------------------------------------------------------------
// Unstoppable pawns
// ---------------------------------------------------------------------------

// The race read from its report row (computed for the report whatever the
// material).
TEST(R4EvalRace, UnstoppablePawns) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        int expected;
        const char* why;
    } cases[] = {
        // e6 two steps from e8, the black king four away: white needs 3
        // plies; a3 is stuck behind a2: 1280 - 32 x 3.
        {"8/8/4P3/8/7k/p7/P7/7K w - - 0 1", 1184, "white queens first"},
        // Black to move: the king is a step nearer, white needs 4 plies.
        {"8/8/4P3/8/7k/p7/P7/7K b - - 0 1", 1152, "black to move"},
        // The black king on f7 catches e6.
        {"8/4k3/4P3/8/8/p7/P7/7K w - - 0 1", 0, "king in the square"},
        // b3 is passed and only 4 plies from b1 (6 or more would be too
        // slow), though the white king stops it: no bonus.
        {"8/8/4P3/8/7k/1p6/2K5/8 w - - 0 1", 0, "passed pawn close enough"},
        // On b5 it is 8 plies away: too slow to matter.
        {"8/8/4P3/1p5k/8/8/2K5/8 w - - 0 1", 1184, "passed pawn too slow"},
        // b3 blocked by b2: the sentry costs it too much.
        {"8/8/4P3/8/2k5/1p6/1P6/7K w - - 0 1", 1184, "blocked candidate"},
        // With a3 beside it, a3 takes b2 out of the way in time.
        {"8/8/4P3/8/2k5/pp6/1P6/7K w - - 0 1", 0, "candidate with a lever"},
        // Both sides race within two plies of each other.
        {"8/8/4P3/8/7k/1p6/8/7K w - - 0 1", 0, "close race"},
        // Black wins the race: the sign turns.
        {"K7/8/8/8/8/1p6/7P/5k2 b - - 0 1", -(1280 - 32 * 3), "black queens first"},
        // An own piece on the path must step aside first: 3 steps, 5 plies.
        {"8/p3N3/4P3/8/8/8/8/K6k w - - 0 1", 1280 - 32 * 5, "own knight in the way"},
        // A path the own king guards queens although the enemy king is near.
        {"3k4/p4K2/4P3/8/8/8/8/8 w - - 0 1", 1280 - 32 * 3, "path defended by the king"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        eval_report(board);
        EXPECT_EQ(Trace.terms[WHITE][TERM_UNSTOPPABLE], make_score(0, c.expected)) << c.why << ": " << c.fen;
    }
}

// ---------------------------------------------------------------------------
// Blend and scale factor
// ---------------------------------------------------------------------------

TEST(R4EvalBlend, RoundsTowardZeroToAMultipleOfFour) {
    const struct {
        int mg, eg, phase, sf, expected;
    } cases[] = {
        {-7, 0, 128, 64, -4}, {7, 0, 128, 64, 4},   {3, 0, 128, 64, 0},   {-3, 0, 128, 64, 0},
        {-4, 0, 128, 64, -4}, {-8, 0, 128, 64, -8}, {24, 11, 128, 64, 24}, {0, -7, 0, 64, -4},
        // Each division truncates toward zero: -64 / 128 is 0.
        {-1, 0, 64, 64, 0},
        // The scale factor divides the end-game half first: 127 / 64 is 1,
        // then (22 x 13 + 1 x 115) / 128 = 3, rounded to 0 (scaling inside
        // the phase weighting would give 4).
        {22, 127, 13, 1, 0}, {-22, -127, 13, 1, 0},
        {0, 1000, 0, 0, 0},   {0, 1000, 0, 32, 500}, {0, -1000, 64, 32, -248},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blend_phases(make_score(c.mg, c.eg), c.phase, c.sf), c.expected)
            << c.mg << " " << c.eg << " " << c.phase << " " << c.sf;
}

// The opposite-bishop factor, read from the report's scaling line.
TEST(R4EvalBlend, OppositeBishops) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        const char* scaling;
    } cases[] = {
        // Bishops only and one pawn (on the sixth, so that the bishop-pawn
        // rule answers nothing): 8.
        {"8/8/4P3/8/2B5/8/3b4/k3K3 w - - 0 1", "*  12.50% EG."},
        // Bishops only and more pawns: 32.
        {"8/5pk1/6p1/8/2bB4/8/5PPK/8 w - - 0 1", "*  50.00% EG."},
        // With a rook each: 50 (78.125 printed to even).
        {"r3k3/5p2/8/3b4/3B4/8/5P2/R3K3 w - - 0 1", "*  78.12% EG."},
        // Bishops of the same colour: no change.
        {"r3k3/5p2/8/4b3/3B4/8/5P2/R3K3 w - - 0 1", "* 100.00% EG."},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        EXPECT_NE(eval_report(board).find(c.scaling), std::string::npos) << c.fen << "\n" << eval_report(board);
    }
}
