#include "search/search_state.h"

#include <algorithm>
#include <cmath>

int8_t ReductionTable[2][2][REDUCTION_DEPTHS][REDUCTION_MOVES];
int MoveCountTable[2][MOVE_COUNT_DEPTHS];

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

namespace {

// Rounds a non-negative reduction to the nearest ply; below one ply there
// is no reduction at all.
int8_t rounded_plies(double r) { return int8_t(r >= 1.0 ? int(r + 0.5) : 0); }

}  // namespace

void init_search_tables() {
    // Late moves at deep nodes are reduced most: the reduction grows with
    // the product of the logarithms of depth and move number. PV nodes are
    // reduced less, and non-PV nodes whose evaluation is not improving by
    // one ply more once their reduction exceeds a ply.
    for (int d = 1; d < REDUCTION_DEPTHS; ++d) {
        for (int m = 1; m < REDUCTION_MOVES; ++m) {
            const double l = std::log(double(d)) * std::log(double(m));

            const int8_t pv = rounded_plies(l / 3.0);
            ReductionTable[1][0][d][m] = pv;
            ReductionTable[1][1][d][m] = pv;

            const int8_t r = rounded_plies(l / 2.25 + 0.33);
            ReductionTable[0][1][d][m] = r;
            ReductionTable[0][0][d][m] = int8_t(r > 1 ? r + 1 : r);
        }
    }

    for (int d = 0; d < MOVE_COUNT_DEPTHS; ++d) {
        MoveCountTable[0][d] = int(2.4 + 0.773 * std::pow(d, 1.8));
        MoveCountTable[1][d] = int(2.9 + 1.045 * std::pow(d + 0.49, 1.8));
    }
}

void sort_root_entries(std::vector<RootEntry>& entries, std::size_t first, std::size_t last) {
    last = std::min(last, entries.size());
    if (first >= last) return;
    std::stable_sort(entries.begin() + std::ptrdiff_t(first), entries.begin() + std::ptrdiff_t(last),
                     [](const RootEntry& a, const RootEntry& b) { return a.score > b.score; });
}

int find_root_entry(const std::vector<RootEntry>& entries, Move move) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].line.empty() && entries[i].line[0] == move) return int(i);
    return -1;
}

void clear_stop_flags(StopFlags& flags) {
    set_flag(flags.halt_on_ponderhit, false);
    set_flag(flags.first_root_move, false);
    set_flag(flags.halt, false);
    set_flag(flags.root_failed_low, false);
}
