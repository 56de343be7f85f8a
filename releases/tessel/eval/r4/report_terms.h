// The terms of release Tessel's "eval" report: fifteen trace slots per
// colour, no row for unstoppable pawns, and a traced evaluation without a
// margin (the report has no margin line). Shadows eval/r4/report_terms.h.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "eval/report_slots.h"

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
