/*
 * Holds the trace behind the report; writing a term replaces its earlier value, nothing
 * accumulates.
 */
#include "eval/r4/eval_report.h"

EvalTrace Trace;
std::ostringstream TraceStream;

void trace_add(EvalTerm term, Color c, ScorePair value) { Trace.terms[c][term] = value; }

void trace_add(EvalTerm term, ScorePair white, ScorePair black) {
    Trace.terms[WHITE][term] = white;
    Trace.terms[BLACK][term] = black;
}
