// Release 5's "eval" report: release 6's table with a wider name column
// and its own row names. The kings are weighed for the side to move of the
// reported position.
#include "eval/eval_report.h"

#include <iterator>

#include "eval/evaluate.h"
#include "search/threads.h"

namespace {

constexpr ReportLayout REPORT_LAYOUT = {20, 258.0, 5, false};

constexpr ReportRow REPORT_ROWS[] = {
    {"Material, PST, Tempo", TERM_MATERIAL},
    {"Material imbalance", TERM_IMBALANCE},
    {"Pawns", TERM_PAWN},
    {"Knights", TERM_KNIGHT},
    {"Bishops", TERM_BISHOP},
    {"Rooks", TERM_ROOK},
    {"Queens", TERM_QUEEN},
    {"Mobility", TERM_MOBILITY},
    {"King safety", TERM_KING},
    {"Threats", TERM_THREAT},
    {"Passed pawns", TERM_PASSED},
    {"Space", TERM_SPACE},
};

bool search_thinking() { return !ThreadPool.threads.empty() && main_search_thread(ThreadPool)->thinking.load(); }

}  // namespace

std::string evaluation_report(const Board& board) {
    return evaluation_report_with(board, REPORT_LAYOUT, REPORT_ROWS, int(std::size(REPORT_ROWS)));
}

// "eval" sets the root colour to the reported side to move. A running
// search keeps the colour it set rather than have its kings weighed anew
// under it (so does a main search thread that has not reached its first
// idle wait, where it still reads as thinking); the report itself always
// weighs them for its own side to move, on this thread only.
std::string trace_evaluation(const Board& board) {
    if (!search_thinking()) root_color = board.side_to_move;
    const ReportRootColor weighing(board.side_to_move);
    return evaluation_report(board);
}
