#include "eval/eval_report.h"

#include <iomanip>
#include <sstream>

#include "eval/eval_terms.h"
#include "eval/evaluate.h"
#include "eval/report_format.h"

EvalTrace Trace;

void trace_add(EvalTerm term, Color c, ScorePair value) { Trace.terms[c][term] = value; }

void trace_add(EvalTerm term, ScorePair white, ScorePair black) {
    Trace.terms[WHITE][term] = white;
    Trace.terms[BLACK][term] = black;
}

Value evaluate_traced(const Board& board) { return evaluate_board<true>(board); }

namespace {

constexpr ReportLayout REPORT_LAYOUT = {15, 258.0, 5, false};

void trace_row(std::ostream& out, const char* name, EvalTerm term) {
    const bool white_only =
        term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_TOTAL;
    write_report_row(out, REPORT_LAYOUT, name, Trace.terms[WHITE][term], Trace.terms[BLACK][term], white_only);
}

const struct {
    const char* name;
    EvalTerm term;
} REPORT_ROWS[] = {
    {"Material", TERM_MATERIAL}, {"Imbalance", TERM_IMBALANCE}, {"Pawns", TERM_PAWN},
    {"Knights", TERM_KNIGHT},    {"Bishops", TERM_BISHOP},      {"Rooks", TERM_ROOK},
    {"Queens", TERM_QUEEN},      {"Mobility", TERM_MOBILITY},   {"King safety", TERM_KING},
    {"Threats", TERM_THREAT},    {"Passed pawns", TERM_PASSED}, {"Space", TERM_SPACE},
};

const char* const RULE = "----------------+-------------+-------------+-------------\n";

}  // namespace

std::string evaluation_report(const Board& board) {
    Trace = EvalTrace();
    Value v = evaluate_traced(board);
    if (board.side_to_move == BLACK) v = -v;

    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << std::showpoint << std::noshowpos;
    out << "      Eval term |    White    |    Black    |    Total    \n"
        << "                |   MG    EG  |   MG    EG  |   MG    EG  \n"
        << RULE;
    for (const auto& [name, term] : REPORT_ROWS) trace_row(out, name, term);
    out << RULE;
    trace_row(out, "Total", TERM_TOTAL);
    out << "\nTotal Evaluation: " << value_in_pawns(v) << " (white side)\n";
    return out.str();
}

std::string trace_evaluation(const Board& board) { return evaluation_report(board); }
