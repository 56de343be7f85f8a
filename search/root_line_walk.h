// Walking a root entry's principal line on the board, for every release's
// RootEntry (a record whose `line` begins with the root move and may end
// with MOVE_NONE): the releases that write their lines into the table
// differ only in what they store at each position.
#pragma once

#include <cstddef>

#include "core/board.h"
#include "core/make_move.h"
#include "core/types.h"

// Calls visit(board, move) at each position of the line, before its move
// is made, up to the line's MOVE_NONE or CAPACITY moves (one state record
// each), then takes every made move back.
template <int CAPACITY, class Entry, class Visit>
void walk_root_line(const Entry& entry, Board& board, Visit visit) {
    StateRecord states[CAPACITY];
    int made = 0;
    for (Move m : entry.line) {
        if (m == MOVE_NONE || made == CAPACITY) break;
        visit(board, m);
        make_move_checked(board, m, states[made++]);
    }
    while (made > 0) {
        --made;
        unmake_move(board, entry.line[std::size_t(made)]);
    }
}
