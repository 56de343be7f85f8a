/*
 * Returns the evaluation report of a board by forwarding to evaluation_report.
 */
#include "eval/r4/eval_report.h"

std::string trace_evaluation(const Board& board) { return evaluation_report(board); }
