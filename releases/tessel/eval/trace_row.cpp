/*
 * Formats one term's row from both colours' slots in Trace and appends it to TraceStream.
 */
#include "eval/r4/eval_report.h"
#include "eval/r4/evaluate.h"
#include "eval/report_format.h"

namespace {
constexpr ReportLayout REPORT_LAYOUT = {20, 198.0, 6, true};
}  // namespace

void trace_row(const char* name, EvalTerm term) {
    // These four terms are single figures for the board, not one per colour.
    const bool white_only =
        term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_TOTAL;
    write_report_row(TraceStream, REPORT_LAYOUT, name, Trace.terms[WHITE][term], Trace.terms[BLACK][term],
                     white_only);
}
