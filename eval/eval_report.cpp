/*
 * Supplies the row list and layout of the evaluation breakdown, leaving the traced evaluation and
 * the formatting to evaluation_report_with.
 */
#include "eval/eval_report.h"

#include <iterator>

namespace {

constexpr ReportLayout REPORT_LAYOUT = {15, 258.0, 5, false};

// Rows print in this order; the count passed below comes from the array, so adding a row needs no
// other change.
constexpr ReportRow REPORT_ROWS[] = {
    {"Material", TERM_MATERIAL}, {"Imbalance", TERM_IMBALANCE}, {"Pawns", TERM_PAWN},
    {"Knights", TERM_KNIGHT},    {"Bishops", TERM_BISHOP},      {"Rooks", TERM_ROOK},
    {"Queens", TERM_QUEEN},      {"Mobility", TERM_MOBILITY},   {"King safety", TERM_KING},
    {"Threats", TERM_THREAT},    {"Passed pawns", TERM_PASSED}, {"Space", TERM_SPACE},
};

}  // namespace

std::string evaluation_report(const Board& board) {
    return evaluation_report_with(board, REPORT_LAYOUT, REPORT_ROWS, int(std::size(REPORT_ROWS)));
}

std::string trace_evaluation(const Board& board) { return evaluation_report(board); }
