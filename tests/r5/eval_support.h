// What the evaluation tests of release 5 share: the option table the
// weights are read from, a cache owner, the traced evaluation for a chosen
// root colour, and positions that exercise every term.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/board.h"
#include "eval/eval_report.h"
#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "protocol/options.h"
#include "tests/driver_support.h"
#include "tests/eval_test_support.h"

// The weights come from the release's options: a suite installs the real
// table and rebuilds the weights from it, and gives back the process's
// table (and the weights it gives) at the end.
class R5EvalSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensure_eval_tables();
        RegisteredOptions::install();
        init_evaluation();
    }
    static void TearDownTestSuite() {
        RegisteredOptions::restore();
        init_evaluation();
    }
    void TearDown() override {
        // Every case leaves the weight options at their defaults.
        for (const char* name : WEIGHT_OPTIONS) set_option(name, "100");
    }

    // "setoption" without its words: the change action rebuilds the weights.
    static void set_option(const char* name, const std::string& value) { assign_option_value(Options[name], value); }

    static constexpr const char* WEIGHT_OPTIONS[] = {
        "Mobility (Midgame)",     "Mobility (Endgame)",     "Pawn Structure (Midgame)",
        "Pawn Structure (Endgame)", "Passed Pawns (Midgame)", "Passed Pawns (Endgame)",
        "Space",                  "Cowardice",              "Aggressiveness",
    };
};

// The trace of the board's evaluation with the kings weighed for root.
inline EvalTrace traced_for(const Board& board, Color root, Value* value = nullptr) {
    const ReportRootColor weighing(root);
    Trace = EvalTrace();
    const Value v = evaluate_traced(board);
    if (value) *value = v;
    return Trace;
}

// The untraced value with the kings weighed for root.
inline Value evaluate_for(const Board& board, Color root) {
    const ReportRootColor weighing(root);
    return evaluate(board);
}

// Middlegames with attacks on both kings, passed and candidate pawns,
// opposite bishops, Chess960 corners, pawn endings, scaled and unscaled
// endgames, lopsided material. Threats score the weak piece on the lowest
// square, which a mirror turns into the highest: none of these positions
// has two weak pieces of different kinds under one kind of attacker, so
// each mirrors exactly.
inline const char* const R5_EVAL_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r2q1rk1/pp2bppp/2n1bn2/3p4/3P4/2NBBN2/PP3PPP/R2Q1RK1 w - - 4 11",
    "2kr3r/ppp2ppp/2n5/2b1p3/4P1q1/2NP1N2/PPP2PPP/R2QKB1R b KQ - 0 9",
    "r1b2rk1/pp1n1ppp/2p1p3/q2n2B1/2BP4/2N2Q2/PP3PPP/R4RK1 w - - 0 13",
    "r4rk1/1b3ppp/p2q4/1p1Pp3/2n1P1Q1/2N1B3/PP3PPP/R4RK1 b - - 0 18",
    "3r2k1/pp3pp1/2p4p/4q3/2P1n3/1P2Q1P1/P4PBP/3R2K1 w - - 0 25",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "8/5pk1/6p1/8/3B4/8/2b2PPK/8 w - - 0 1",
    "8/8/4k3/8/2B1P3/8/3b4/4K3 w - - 0 1",
    "8/1k6/8/8/3K4/8/1P6/8 w - - 0 1",
    "8/5k2/8/8/8/2P5/1P6/1K6 b - - 0 1",
    "8/3k4/3p4/8/8/3P4/3K4/8 w - - 0 1",
    "4k3/4r3/8/8/4P3/4K3/4R3/8 w - - 0 1",
    "6k1/pp3ppp/8/2b5/8/8/PP2BPPP/6K1 b - - 0 1",
    "r3k3/8/8/8/8/8/8/4K2Q w q - 0 1",
    "4k3/1q6/8/8/8/8/6R1/3RK3 b - - 0 1",
    "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1",
    "8/P5k1/8/8/8/8/6Kp/8 w - - 0 1",
    "4k3/8/8/3n4/8/8/8/R3K2R w KQ - 0 1",
    "2r2rk1/1p1q1ppp/p2p1n2/3Pp3/1P2P3/P1N2Q1P/5PP1/2RR2K1 w - - 0 20",
    "r1b1k2r/ppp2ppp/2n5/3qp3/1b1P4/2N2N2/PP2BPPP/R2QK2R w KQkq - 0 9",
    "7k/6pp/8/8/8/8/PP6/K7 w - - 0 1",
    "8/2p5/8/3P4/8/8/8/k1K5 b - - 0 1",
    "bnrqkrnb/pppppppp/8/8/8/8/PPPPPPPP/BNRQKRNB w FCfc - 0 1",
    "qbbnnrkr/1ppppppp/8/p7/8/8/PPPPPPPP/QBBNNRKR w HFhf - 0 1",
    "r3k3/1p6/8/8/4N3/8/PP3PPP/4K2R w K - 0 1",
};

inline bool chess960_position(const std::string& fen) {
    return fen.find("FCfc") != std::string::npos || fen.find("HFhf") != std::string::npos;
}

// Rows printed with the white column alone.
inline bool single_column(int term) {
    return term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_TOTAL;
}
