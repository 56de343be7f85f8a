/*
 * Builds the text table of evaluation terms for a board. A traced evaluation fills the
 * process-wide Trace and TraceStream, and the rows are then formatted from Trace. Since both are
 * shared, two reports must not run at once.
 */
#include "eval/r4/eval_report.h"

#include <iomanip>

namespace {

const struct {
    const char* name;
    EvalTerm term;
} REPORT_ROWS[] = {
    {"Material, PST, Tempo", TERM_MATERIAL}, {"Material imbalance", TERM_IMBALANCE},
    {"Pawns", TERM_PAWN},                    {"Knights", TERM_KNIGHT},
    {"Bishops", TERM_BISHOP},                {"Rooks", TERM_ROOK},
    {"Queens", TERM_QUEEN},                  {"Mobility", TERM_MOBILITY},
    {"King safety", TERM_KING},              {"Threats", TERM_THREAT},
    {"Passed pawns", TERM_PASSED},           {"Space", TERM_SPACE},
};

const char* const RULE = "---------------------+-------------+-------------+---------------\n";

}  // namespace

std::string evaluation_report(const Board& board) {
    TraceStream.str(std::string());
    TraceStream.clear();
    TraceStream << std::fixed << std::setprecision(2) << std::showpoint << std::showpos;
    // With an endgame value function the evaluation returns early, so without this reset the rows
    // would show an earlier board's figures.
    Trace = EvalTrace();

    evaluate_traced(board);

    // The traced evaluation wrote the closing lines; the table goes first.
    const std::string closing = TraceStream.str();
    TraceStream.str(std::string());

    // The width covers only the next item: the 10-character heading gets 11 spaces, matching the
    // rule's 21 leading dashes.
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
