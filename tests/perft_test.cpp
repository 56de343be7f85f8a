/*
 * Runs the published perft rows through a counter that takes depth 1 from the legal move list's
 * size and leaves deeper counts to count_move_paths_below.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/movegen.h"
#include "protocol/benchmark.h"
#include "tests/board_support.h"
#include "tests/perft_rows.h"

namespace {

uint64_t perft(Board& board, int depth) {
    return depth == 1 ? LegalMoveArray(board).size() : count_move_paths_below(board, depth);
}

TEST(Perft, PublishedCounts) {
    ensure_core_tables();
    check_published_counts(perft);
}

}  // namespace
