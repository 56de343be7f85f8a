// Release 5's evaluation as a whole: colour symmetry, the report text, the
// value-function endings, what each weight option changes, and the "eval"
// command of the program beside a running search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/scales.h"
#include "eval/endgame.h"
#include "eval/material.h"
#include "eval/pawns.h"
#include "tests/r5/eval_support.h"
#include "tests/session_support.h"
#include "tests/surplus_positions.h"

namespace {

class R5Evaluate : public R5EvalSuite {};

enum Half { MG, EG };

int half_of(ScorePair s, Half h) { return h == MG ? mg_value(s) : eg_value(s); }

}  // namespace

// "flip" mirrors the board and swaps the colours: the value from the side
// to move stays, the total from white's side negates, and every colour
// column moves to the other colour. The kings are weighed for the side to
// move each time, as "eval" weighs them.
TEST_F(R5Evaluate, FlipNegatesTheTotalAndSwapsTheColourColumns) {
    auto owner = make_cache_owner();
    for (const char* fen : R5_EVAL_POSITIONS) {
        Board board = board_with_owner(fen, owner.get(), chess960_position(fen));
        Value v1;
        const EvalTrace t1 = traced_for(board, board.side_to_move, &v1);
        EXPECT_EQ(evaluate_for(board, board.side_to_move), v1) << fen;
        const std::string report1 = trace_evaluation(board);

        flip_board(board);
        Value v2;
        const EvalTrace t2 = traced_for(board, board.side_to_move, &v2);
        EXPECT_EQ(evaluate_for(board, board.side_to_move), v2) << fen;
        EXPECT_EQ(v1, v2) << fen;
        for (int term = 1; term < TERM_COUNT; ++term) {
            if (single_column(term)) {
                EXPECT_EQ(t2.terms[WHITE][term], -t1.terms[WHITE][term]) << fen << " term " << term;
                EXPECT_EQ(t2.terms[BLACK][term], ScorePair()) << fen << " term " << term;
            } else {
                EXPECT_EQ(t2.terms[WHITE][term], t1.terms[BLACK][term]) << fen << " term " << term;
                EXPECT_EQ(t2.terms[BLACK][term], t1.terms[WHITE][term]) << fen << " term " << term;
            }
        }
        flip_board(board);
        EXPECT_EQ(trace_evaluation(board), report1) << fen;
    }
}

// The kings are weighed by the root colour: the same position gives each
// king the other table when the root colour changes, so the two colours'
// king rows trade their danger when the weights of the two tables differ.
TEST_F(R5Evaluate, RootColourChoosesEachKingsDangerTable) {
    auto owner = make_cache_owner();
    set_option("Cowardice", "150");
    set_option("Aggressiveness", "50");
    // Both kings under attack.
    Board board = board_with_owner("r1b1r1k1/ppp2p2/2n3q1/3P3Q/8/2NB4/PPP2P2/R3R1K1 w - - 0 1", owner.get());
    const EvalTrace white_root = traced_for(board, WHITE);
    const EvalTrace black_root = traced_for(board, BLACK);
    for (Color c : {WHITE, BLACK}) {
        PawnCacheEntry entry;
        const ScorePair shelter = pawn_king_safety(board, entry, c, king_square(board, c));
        // Each king pays more as the root colour's king (150 %) than as the
        // other king (50 %).
        const EvalTrace& as_root = c == WHITE ? white_root : black_root;
        const EvalTrace& as_other = c == WHITE ? black_root : white_root;
        const int danger_as_root = mg_value(shelter) - mg_value(as_root.terms[c][TERM_KING]);
        const int danger_as_other = mg_value(shelter) - mg_value(as_other.terms[c][TERM_KING]);
        EXPECT_GT(danger_as_other, 0) << c;
        EXPECT_GT(danger_as_root, danger_as_other) << c;
    }
}

// "eval" takes the reported side to move as the root colour while no
// search runs.
TEST_F(R5Evaluate, ReportSetsTheRootColour) {
    auto owner = make_cache_owner();
    for (const char* fen : {"r3k3/1p6/8/8/4N3/8/PP3PPP/4K2R b K - 0 1", "r3k3/1p6/8/8/4N3/8/PP3PPP/4K2R w K - 0 1"}) {
        Board board = board_with_owner(fen, owner.get());
        root_color = ~board.side_to_move;
        trace_evaluation(board);
        EXPECT_EQ(root_color.load(), board.side_to_move) << fen;
    }
}

// A fixed position, every row worked out by hand: the knight's outpost
// (26, 26); the h1 rook boxed in by its king (90 - 8 * 2, 0) with the right
// to castle; the black rook on the half-open a-file (19, 10); black's rook
// on the loose a2 pawn (15, 39) + one hanging piece with white to move
// (23, 20); the passed f, g and h pawns 3 * (0, 7) weighed to (0, 22); the
// shelters 185 (g1, still castling) and 263 - 300 (e8), -16 per step to the
// nearest own pawn; no space (too little material) and a factor 64 at phase
// 0, so the value is the end-game total.
TEST_F(R5Evaluate, ReportOfAFixedPosition) {
    auto owner = make_cache_owner();
    Board board = board_with_owner("r3k3/1p6/8/8/4N3/8/PP3PPP/4K2R w K - 0 1", owner.get());
    const std::string expected =
        "           Eval term |    White    |    Black    |    Total    \n"
        "                     |   MG    EG  |   MG    EG  |   MG    EG  \n"
        "---------------------+-------------+-------------+-------------\n"
        "Material, PST, Tempo |   ---   --- |   ---   --- |  6.29  7.43 \n"
        "  Material imbalance |   ---   --- |   ---   --- | -0.11 -0.11 \n"
        "               Pawns |   ---   --- |   ---   --- | -0.18  0.44 \n"
        "             Knights |  0.10  0.10 |  0.00  0.00 |  0.10  0.10 \n"
        "             Bishops |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "               Rooks | -0.29  0.00 |  0.07  0.04 | -0.36 -0.04 \n"
        "              Queens |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "            Mobility |  0.16  0.16 |  0.11  0.50 |  0.05 -0.34 \n"
        "         King safety |  0.72 -0.06 | -0.14 -0.19 |  0.86  0.12 \n"
        "             Threats |  0.00  0.00 |  0.15  0.23 | -0.15 -0.23 \n"
        "        Passed pawns |  0.00  0.09 |  0.00  0.00 |  0.00  0.09 \n"
        "               Space |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 \n"
        "---------------------+-------------+-------------+-------------\n"
        "               Total |   ---   --- |   ---   --- |  6.61  7.42 \n"
        "\n"
        "Total Evaluation: 7.42 (white side)\n";
    EXPECT_EQ(trace_evaluation(board), expected);

    const EvalTrace t = traced_for(board, WHITE);
    EXPECT_EQ(t.terms[WHITE][TERM_KNIGHT], make_score(26, 26));
    EXPECT_EQ(t.terms[WHITE][TERM_ROOK], make_score(-74, 0));
    EXPECT_EQ(t.terms[BLACK][TERM_ROOK], make_score(19, 10));
    EXPECT_EQ(t.terms[BLACK][TERM_THREAT], make_score(15 + 23, 39 + 20));
    EXPECT_EQ(t.terms[WHITE][TERM_PASSED], make_score(0, 21 * 273 / 256));
    EXPECT_EQ(t.terms[WHITE][TERM_KING], make_score(185, -16));
    EXPECT_EQ(t.terms[BLACK][TERM_KING], make_score(263 - 300, -48));
}

// A value function replaces the whole evaluation: the rows stay 0, the
// total too, and only the last line shows the value, from white's side in
// pawns of 258, whichever side is to move.
TEST_F(R5Evaluate, ValueFunctionEndingShowsItsValueOnlyInTheLastLine) {
    auto owner = make_cache_owner();
    const struct {
        const char* fen;
        const char* value;  // white's view / 258.0
    } cases[] = {
        // King and pawn against king, won for white: 10000 + 258 + 4 (pawn
        // on d5 after the file mirror).
        {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", "39.78"},
        {"4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", "39.78"},
        // The same won for black (rank flipped): white's view is negative.
        {"8/8/8/8/4p3/4k3/8/4K3 b - - 0 1", "-39.78"},
        {"8/8/8/8/4p3/4k3/8/4K3 w - - 0 1", "-39.78"},
        // Drawn KPK: 0 for either side to move.
        {"4k3/4P3/4K3/8/8/8/8/8 b - - 0 1", "0.00"},
        // Bare king against two knights: a draw by the registry.
        {"4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1", "0.00"},
    };
    for (const auto& c : cases) {
        Board board = board_with_owner(c.fen, owner.get());
        ASSERT_NE(probe_material(board, owner->material_cache, &owner->endgame_registry).value_function, nullptr)
            << c.fen;
        const std::string report = trace_evaluation(board);
        const std::vector<std::string> lines = lines_of(report);
        ASSERT_EQ(lines.size(), 19u) << report;
        for (int i = 3; i <= 16; ++i) {
            if (i == 15) continue;  // the rule before "Total"
            const bool single = lines[i].find("---   ---") != std::string::npos;
            EXPECT_EQ(lines[i].substr(20), single ? " |   ---   --- |   ---   --- |  0.00  0.00 "
                                                  : " |  0.00  0.00 |  0.00  0.00 |  0.00  0.00 ")
                << c.fen << " line " << i;
        }
        EXPECT_EQ(lines[18], std::string("Total Evaluation: ") + c.value + " (white side)") << c.fen;
    }
}

// An absurd surplus of material: the report sums it beyond the limit, and
// the value the search takes stops at the limit (a lone king's value
// function included).
TEST_F(R5Evaluate, SurplusOfMaterialStopsAtTheLimit) {
    expect_limit_leaves_room(STATIC_VALUE_LIMIT, MATE_BOUND, KNOWN_WIN_VALUE);
    auto owner = make_cache_owner();
    expect_surplus_values_stop_at_the_limit(STATIC_VALUE_LIMIT, [&](const std::string& fen) {
        Board board = board_with_owner(fen, owner.get());
        Value unbounded = 0;
        traced_for(board, board.side_to_move, &unbounded);
        return std::make_pair(unbounded, evaluate_for(board, board.side_to_move));
    });
}

// Each weight option changes what it weighs and nothing else: a Midgame or
// Endgame option only its own half; the "Pawns" row is printed before its
// weight, so the pawn-structure options show in the total alone; with the
// root colour white, "Cowardice" weighs white's king and "Aggressiveness"
// black's. Back at 100 every row is as before.
TEST_F(R5Evaluate, EachWeightOptionChangesOnlyWhatItWeighs) {
    auto owner = make_cache_owner();
    const char* const positions[] = {
        "r1b1r1k1/ppp2p2/2n3q1/3P3Q/8/2NB4/PPP2P2/R3R1K1 w - - 0 1",
        "r4rk1/1b3ppp/p2q4/1p1Pp3/2n1P1Q1/2N1B3/PP3PPP/R4RK1 b - - 0 18",
        "r1b2rk1/pp1n1ppp/2p1p3/q2n2B1/2BP4/2N2Q2/PP3PPP/R4RK1 w - - 0 13",
    };
    struct Changed {
        EvalTerm term;
        int colour;  // COLOR_NB: either colour
        Half half;
    };
    const struct {
        const char* option;
        const char* value;
        std::vector<Changed> changed;  // the total's half is implied
    } cases[] = {
        {"Mobility (Midgame)", "50", {{TERM_MOBILITY, COLOR_NB, MG}}},
        {"Mobility (Endgame)", "150", {{TERM_MOBILITY, COLOR_NB, EG}}},
        {"Pawn Structure (Midgame)", "0", {}},
        {"Pawn Structure (Endgame)", "200", {}},
        {"Passed Pawns (Midgame)", "0", {{TERM_PASSED, COLOR_NB, MG}}},
        {"Passed Pawns (Endgame)", "180", {{TERM_PASSED, COLOR_NB, EG}}},
        {"Space", "200", {{TERM_SPACE, COLOR_NB, MG}}},
        {"Cowardice", "0", {{TERM_KING, WHITE, MG}}},
        {"Aggressiveness", "200", {{TERM_KING, BLACK, MG}}},
    };
    for (const auto& c : cases) {
        const bool midgame_option = std::string(c.option).find("Midgame") != std::string::npos;
        const Half total_half = c.changed.empty() ? (midgame_option ? MG : EG) : c.changed[0].half;
        std::vector<EvalTrace> before;
        for (const char* fen : positions)
            before.push_back(traced_for(board_with_owner(fen, owner.get()), WHITE));
        set_option(c.option, c.value);
        bool total_moved = false;
        std::vector<bool> term_moved(c.changed.size(), false);
        for (size_t p = 0; p < std::size(positions); ++p) {
            const EvalTrace after = traced_for(board_with_owner(positions[p], owner.get()), WHITE);
            for (int term = 1; term < TERM_COUNT; ++term)
                for (int colour = WHITE; colour <= BLACK; ++colour)
                    for (Half h : {MG, EG}) {
                        const int was = half_of(before[p].terms[colour][term], h);
                        const int is = half_of(after.terms[colour][term], h);
                        bool may_change = term == TERM_TOTAL && colour == WHITE && h == total_half;
                        for (size_t k = 0; k < c.changed.size(); ++k) {
                            const Changed& ch = c.changed[k];
                            if (ch.term == term && ch.half == h && (ch.colour == COLOR_NB || ch.colour == colour)) {
                                may_change = true;
                                if (was != is) term_moved[k] = true;
                            }
                        }
                        if (may_change) {
                            if (term == TERM_TOTAL && was != is) total_moved = true;
                        } else {
                            EXPECT_EQ(was, is) << c.option << " " << positions[p] << " term " << term << " colour "
                                               << colour << " half " << h;
                        }
                    }
        }
        EXPECT_TRUE(total_moved) << c.option;
        for (size_t k = 0; k < c.changed.size(); ++k) EXPECT_TRUE(term_moved[k]) << c.option << " row " << k;

        set_option(c.option, "100");
        for (size_t p = 0; p < std::size(positions); ++p) {
            const EvalTrace again = traced_for(board_with_owner(positions[p], owner.get()), WHITE);
            for (int term = 1; term < TERM_COUNT; ++term)
                for (int colour = WHITE; colour <= BLACK; ++colour)
                    EXPECT_EQ(again.terms[colour][term], before[p].terms[colour][term]) << c.option << " back";
        }
    }
}

// King safety is shelter minus danger: with "Cowardice" at 0 the root
// colour's king keeps its shelter alone, however strong the attack; with
// both at 0 no king pays anything.
TEST_F(R5Evaluate, CowardiceZeroLeavesTheShelter) {
    auto owner = make_cache_owner();
    set_option("Cowardice", "0");
    const char* fen = "r1b1r1k1/ppp2p2/2n3q1/3P3Q/8/2NB4/PPP2P2/R3R1K1 w - - 0 1";
    Board board = board_with_owner(fen, owner.get());
    for (Color root : {WHITE, BLACK}) {
        PawnCacheEntry entry;
        const ScorePair shelter = pawn_king_safety(board, entry, root, king_square(board, root));
        EXPECT_EQ(traced_for(board, root).terms[root][TERM_KING], shelter) << root;
        // The other king is weighed by "Aggressiveness" (still 100) and pays.
        PawnCacheEntry other_entry;
        const ScorePair other_shelter = pawn_king_safety(board, other_entry, ~root, king_square(board, ~root));
        EXPECT_LT(mg_value(traced_for(board, root).terms[~root][TERM_KING]), mg_value(other_shelter)) << root;
    }
    set_option("Aggressiveness", "0");
    for (Color c : {WHITE, BLACK}) {
        PawnCacheEntry entry;
        const ScorePair shelter = pawn_king_safety(board, entry, c, king_square(board, c));
        EXPECT_EQ(traced_for(board, WHITE).terms[c][TERM_KING], shelter);
    }
}

// The program: "eval" beside a running search reports with caches of its
// own and weighs the kings for the reported side to move, so it prints what
// it prints without a search; a weight option set and set back leaves the
// one-thread node count of the benchmark as it was.
TEST(R5EvaluateSession, EvalBesideASearchAndWeightsSetBack) {
    const std::string position = "position fen r1b1r1k1/ppp2p2/2n3q1/3P3Q/8/2NB4/PPP2P2/R3R1K1 w - - 0 1\n";
    const EngineResult alone = run_engine(position + "eval\n", {}, "", 60000);
    const EngineResult beside = run_engine(position + "go infinite\neval\nstop\n", {}, "", 60000);
    ASSERT_FALSE(alone.timed_out);
    ASSERT_FALSE(beside.timed_out);
    auto report_of = [](const std::string& out) {
        const std::size_t begin = out.find("           Eval term");
        const std::size_t end = out.find(" (white side)\n", begin);
        return begin == std::string::npos || end == std::string::npos ? std::string() : out.substr(begin, end - begin);
    };
    EXPECT_FALSE(report_of(alone.out).empty()) << alone.out;
    EXPECT_EQ(report_of(beside.out), report_of(alone.out));

    const EngineResult runs = run_engine(
        "bench 32 1 6\nsetoption name Mobility (Midgame) value 50\nbench 32 1 6\n"
        "setoption name Mobility (Midgame) value 100\nbench 32 1 6\n",
        {}, "", 120000);
    ASSERT_FALSE(runs.timed_out);
    const uint64_t first = bench_nodes_searched(runs.err, 0);
    EXPECT_GT(first, 0u);
    EXPECT_NE(bench_nodes_searched(runs.err, 1), first);
    EXPECT_EQ(bench_nodes_searched(runs.err, 2), first);
}

// A weight option leaves a running search alone: the weights wait for its
// end instead of changing under it, so the loop answers the next command
// at once and the search answers "bestmove" only after "stop" (the end of
// input reads as "quit").
TEST(R5EvaluateSession, WeightOptionLeavesARunningSearchAlone) {
    const EngineResult run =
        run_engine("position startpos\ngo infinite\nsetoption name Space value 50\nisready\n", {}, "", 60000);
    ASSERT_FALSE(run.timed_out);
    const std::vector<std::string> lines = lines_of(run.out);
    int bestmove = -1, readyok = -1;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (bestmove < 0 && starts_with(lines[i], "bestmove ")) bestmove = i;
        if (readyok < 0 && lines[i] == "readyok") readyok = i;
    }
    ASSERT_GE(bestmove, 0) << run.out;
    ASSERT_GE(readyok, 0) << run.out;
    EXPECT_LT(readyok, bestmove) << run.out;
}

// Along played games the evaluation of the board that made the moves (its
// incremental scores and keys) equals that of the same position set up
// from its text, and the trace gives the same value as the search's
// evaluation.
TEST_F(R5Evaluate, PlayedPositionsEvaluateAsSetUp) {
    auto owner = make_cache_owner();
    auto fresh_owner = make_cache_owner();
    uint64_t seed = 2024;
    for (const char* fen : R5_EVAL_POSITIONS) {
        Board board = board_with_owner(fen, owner.get(), chess960_position(fen));
        std::vector<StateRecord> states(30);
        for (int ply = 0; ply < 30; ++ply) {
            LegalMoveArray moves(board);
            const int count = int(moves.last - moves.moves);
            if (count == 0) break;
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            make_move_checked(board, moves.moves[(seed >> 33) % count].move, states[ply]);

            Board set_up = board_with_owner(fen_text(board), fresh_owner.get(), board.chess960);
            Value traced;
            traced_for(board, WHITE, &traced);
            ASSERT_EQ(evaluate_for(board, WHITE), evaluate_for(set_up, WHITE)) << fen_text(board);
            ASSERT_EQ(evaluate_for(board, WHITE), traced) << fen_text(board);
        }
    }
}
