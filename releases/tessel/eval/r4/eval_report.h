// The "eval" command's breakdown of release Tessel's static evaluation:
// fifteen rows per colour, no row for unstoppable pawns, no margin line.
#pragma once

#include <sstream>
#include <string>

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

// The report text of "eval" for the board: the table of terms, then the
// phase and scale factor and the final value from white's side. The
// king-danger tables are chosen by root_color, which the caller sets first.
// The board's owner_thread supplies the caches: give it an owner no search
// thread uses at the same time (the command loop keeps one of its own).
std::string trace_evaluation(const Board& board);

// The report from its parts: empties the trace, runs evaluate_traced and
// formats the rows.
std::string evaluation_report(const Board& board);

// The traced twin of evaluate: the same value, and it fills Trace; after
// the blend it writes the scaling and total lines into TraceStream. With an
// endgame value function it returns at once and writes nothing.
Value evaluate_traced(const Board& board);

struct EvalTrace {
    ScorePair terms[COLOR_NB][TERM_COUNT];
};

// Process-wide; written only by the traced evaluation and the report, which
// only the command loop runs.
extern EvalTrace Trace;
extern std::ostringstream TraceStream;

void trace_add(EvalTerm term, Color c, ScorePair value);
void trace_add(EvalTerm term, ScorePair white, ScorePair black);

// Appends the row of a term to TraceStream.
void trace_row(const char* name, EvalTerm term);
