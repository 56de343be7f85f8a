// The trace of the traced evaluation and the report table every release
// built on release 6's trace prints; each release brings its layout and
// row names (its eval_report.cpp).
#include <iomanip>
#include <sstream>

#include "eval/eval_report.h"
#include "eval/eval_terms.h"

// Keeps one score per colour and term in the global Trace and prints them as a text table.
// evaluation_report_with runs evaluate_board<true>, which stores its terms through trace_add, and
// only then reads them back row by row. Trace is a single object with no lock, so two reports must
// not run at the same time.
EvalTrace Trace;

void trace_add(EvalTerm term, Color c, ScorePair value) { Trace.terms[c][term] = value; }

void trace_add(EvalTerm term, ScorePair white, ScorePair black) {
    Trace.terms[WHITE][term] = white;
    Trace.terms[BLACK][term] = black;
}

Value evaluate_traced(const Board& board) { return evaluate_board<true>(board); }

std::string evaluation_report_with(const Board& board, const ReportLayout& layout, const ReportRow* rows,
                                   int row_count) {
    // An endgame value function returns before any term is stored; without this reset the rows
    // would still show the previous board.
    Trace = EvalTrace();
    Value v = evaluate_traced(board);
    // Back to white's view. Tempo is already inside, so 100 for white prints as 117 or 83,
    // depending on who moves.
    if (board.side_to_move == BLACK) v = -v;

    auto row = [&layout](std::ostream& out, const char* name, EvalTerm term) {
        // These terms are stored as one white-minus-black score in the WHITE slot, so there is no
        // split to print.
        const bool white_only =
            term == TERM_MATERIAL || term == TERM_IMBALANCE || term == TERM_PAWN || term == TERM_TOTAL;
        write_report_row(out, layout, name, Trace.terms[WHITE][term], Trace.terms[BLACK][term], white_only);
    };
    const std::string rule = std::string(layout.name_width + 1, '-') + "+-------------+-------------+-------------\n";

    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << std::showpoint << std::noshowpos;
    out << std::setw(layout.name_width) << "Eval term" << " |    White    |    Black    |    Total    \n"
        << std::string(layout.name_width, ' ') << " |   MG    EG  |   MG    EG  |   MG    EG  \n"
        << rule;
    for (int i = 0; i < row_count; ++i) row(out, rows[i].name, rows[i].term);
    out << rule;
    row(out, "Total", TERM_TOTAL);
    out << "\nTotal Evaluation: " << v / layout.pawn_value << " (white side)\n";
    return out.str();
}
