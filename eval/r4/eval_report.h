// The "eval" command's breakdown of the static evaluation of release 4 and
// of the releases that keep its report: the trace the traced evaluation
// fills and the report made from it, over the release's terms and rows
// (eval/r4/report_terms.h).
#pragma once

#include <sstream>
#include <string>

#include "core/board.h"
#include "core/types.h"
#include "eval/r4/report_terms.h"

// The report text of "eval" for the board: the table of terms, then the
// margins (where the release has them), the phase and scale factor, and
// the final value from white's side. The king-danger tables are chosen by
// root_color, which the caller sets first. The board's owner_thread
// supplies the caches: give it an owner no search thread uses at the same
// time (the command loop keeps one of its own).
std::string trace_evaluation(const Board& board);

// The report from its parts: trace_evaluation returns evaluation_report,
// which empties the trace, runs the traced evaluation and formats the rows.
std::string evaluation_report(const Board& board);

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
