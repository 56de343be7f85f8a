// The terms of release Tessel's "eval" report: fifteen trace slots per
// colour, no row for unstoppable pawns, and a traced evaluation without a
// margin (the report has no margin line). Shadows eval/r4/report_terms.h.
#pragma once

#include "core/board.h"
#include "core/types.h"

enum EvalTerm : int {
    TERM_PAWN = 1,
    TERM_KNIGHT = 2,
    TERM_BISHOP = 3,
    TERM_ROOK = 4,
    TERM_QUEEN = 5,
    TERM_KING = 6,
    TERM_MATERIAL = 8,
    TERM_IMBALANCE = 9,
    TERM_MOBILITY = 10,
    TERM_THREAT = 11,
    TERM_PASSED = 12,
    TERM_SPACE = 13,
    TERM_TOTAL = 14,
    TERM_COUNT = 15
};

// The report's rows above its rule, in print order (no unstoppable-pawn
// row), and the terms that are one figure for the board (printed in the
// total column only).
struct ReportRow {
    const char* name;
    EvalTerm term;
};
inline constexpr ReportRow REPORT_ROWS[] = {
    {"Material, PST, Tempo", TERM_MATERIAL}, {"Material imbalance", TERM_IMBALANCE},
    {"Pawns", TERM_PAWN},                    {"Knights", TERM_KNIGHT},
    {"Bishops", TERM_BISHOP},                {"Rooks", TERM_ROOK},
    {"Queens", TERM_QUEEN},                  {"Mobility", TERM_MOBILITY},
    {"King safety", TERM_KING},              {"Threats", TERM_THREAT},
    {"Passed pawns", TERM_PASSED},           {"Space", TERM_SPACE},
};
constexpr bool is_white_only_term(EvalTerm term) {
    return term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_TOTAL;
}

// The traced twin of evaluate: the same value, and it fills Trace; after
// the blend it writes the scaling and total lines into TraceStream. With an
// endgame value function it returns at once and writes nothing.
Value evaluate_traced(const Board& board);

// The traced evaluation the report runs, its value unused.
inline void run_traced_evaluation(const Board& board) { evaluate_traced(board); }
