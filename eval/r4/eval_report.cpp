// The report table of "eval" from the release's rows (eval/r4/report_terms.h,
// which release Tessel shadows with its own).
#include "eval/r4/eval_report.h"

#include <iomanip>

namespace {

const char* const RULE = "---------------------+-------------+-------------+---------------\n";

}  // namespace

std::string evaluation_report(const Board& board) {
    TraceStream.str(std::string());
    TraceStream.clear();
    TraceStream << std::fixed << std::setprecision(2) << std::showpoint << std::showpos;
    Trace = EvalTrace();

    run_traced_evaluation(board);

    // The traced evaluation wrote the closing lines; the table goes first.
    const std::string closing = TraceStream.str();
    TraceStream.str(std::string());

    TraceStream << std::noshowpos << std::setw(21) << "Eval term "
                << "|    White    |    Black    |     Total     \n"
                << "                     |   MG    EG  |   MG    EG  |   MG     EG   \n"
                << RULE;
    for (const auto& [name, term] : REPORT_ROWS) trace_row(name, term);
    TraceStream << RULE;
    trace_row("Total", TERM_TOTAL);
    TraceStream << closing;
    return TraceStream.str();
}
