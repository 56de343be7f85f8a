// The globals of the one search that runs at a time, alike in release 6
// and release 5 (which adds its count of lines in its driver). The search
// tables are each release's search_tables.cpp.
#include "search/search_state.h"

StopFlags stop_flags;

Board root_board;
std::vector<RootEntry> root_entries;
SearchLimits search_limits;
int64_t search_start_time = 0;
int line_index = 0;
double best_move_changes = 0.0;
Value DrawValueTable[COLOR_NB] = {DRAW_VALUE, DRAW_VALUE};
TimeBudget time_budget;
SetupStackHolder search_setup_stack;
