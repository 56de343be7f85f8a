/*
 * Prints one term's report row from both colours' Trace slots, which must be filled first; a half
 * of 99 prints as 0.50.
 */
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/report_format.h"

namespace {
constexpr ReportLayout REPORT_LAYOUT = {20, 198.0, 6, true};
}  // namespace

void trace_row(const char* name, EvalTerm term) {
    write_report_row(TraceStream, REPORT_LAYOUT, name, Trace.terms[WHITE][term], Trace.terms[BLACK][term],
                     is_white_only_term(term));
}
