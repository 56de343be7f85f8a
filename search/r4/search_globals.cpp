/*
 * Defines the storage shared by the running search; both sides score draws equally until a search
 * sets contempt.
 */
#include "search/r4/search_globals.h"

StopFlags stop_flags;

Board root_board;
std::vector<RootEntry> root_entries;
SearchLimits search_limits;
int64_t search_start_time = 0;
int line_index = 0;
unsigned line_count = 0;
Value DrawValueTable[COLOR_NB] = {DRAW_VALUE, DRAW_VALUE};
TimeBudget time_budget;
SetupStackHolder search_setup_stack;
