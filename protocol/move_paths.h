// The leaves of the legal-move tree, as every release's "perft" counts
// them below the root.
#pragma once

#include <cstdint>

#include "core/attacks.h"
#include "core/board.h"
#include "core/make_move.h"
#include "core/movegen.h"

// The leaves `depth` units below the board, ONE_PLY units to a ply (a
// release counts depth in plies or in half plies); depth is at least two
// plies. The moves of the last ply are counted by generating them, not by
// making them.
template <int ONE_PLY>
uint64_t count_leaves_below(Board& board, Depth depth) {
    ScoredMove moves[MOVE_LIST_CAPACITY];
    ScoredMove* last = generate_legal(board, moves);
    CheckData check_data;
    init_check_data(check_data, board);
    uint64_t total = 0;
    StateRecord record;
    for (ScoredMove* m = moves; m != last; ++m) {
        make_move(board, m->move, record, check_data, move_gives_check(board, m->move, check_data));
        if (depth <= 2 * ONE_PLY) {
            ScoredMove replies[MOVE_LIST_CAPACITY];
            total += uint64_t(generate_legal(board, replies) - replies);
        } else {
            total += count_leaves_below<ONE_PLY>(board, depth - ONE_PLY);
        }
        unmake_move(board, m->move);
    }
    return total;
}
