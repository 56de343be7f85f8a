// The "eval" command's breakdown of the static evaluation.
#pragma once

#include <string>

#include "core/board.h"
#include "core/types.h"
#include "eval/report_slots.h"
#include "eval/report_format.h"

struct EvalTrace {
    ScorePair terms[COLOR_NB][TERM_COUNT];
};

// Process-wide; written only by the traced evaluation, which only the
// command loop runs.
extern EvalTrace Trace;

// The report text of "eval" for the board. The board's owner_thread supplies
// the caches; the caller must give it an owner that no search thread is
// using at the same time (the command loop keeps one of its own).
std::string trace_evaluation(const Board& board);
std::string evaluation_report(const Board& board);

// One row of the report table: its name and the term it shows.
struct ReportRow {
    const char* name;
    EvalTerm term;
};

// The report in the release's layout: the header lines, the rows in order,
// the rule, the "Total" row and the value from white's side. Clears the
// trace and runs the traced evaluation first.
std::string evaluation_report_with(const Board& board, const ReportLayout& layout, const ReportRow* rows,
                                   int row_count);

// The traced twin of evaluate: same result, and fills Trace.
Value evaluate_traced(const Board& board);

void trace_add(EvalTerm term, Color c, ScorePair value);
void trace_add(EvalTerm term, ScorePair white, ScorePair black);
