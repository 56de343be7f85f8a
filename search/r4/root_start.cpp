// The start at the root that every release built on release 4's search
// driver shares, release 5 too: a root without legal moves answers at
// once, and a book move among the root moves is played without a search.
#include <iostream>
#include <string>
#include <utility>

#include "book/opening_book.h"
#include "core/board.h"
#include "core/r4/scales.h"
#include "protocol/options.h"
#include "protocol/output.h"
#include "protocol/r4/move_text.h"
#include "search/r4/search_driver.h"
#include "search/r4/search_state.h"

void move_to_front(Move move) {
    const int index = find_root_entry(root_entries, move);
    if (index > 0) std::swap(root_entries[0], root_entries[std::size_t(index)]);
}

bool root_needs_search(OpeningBook& book) {
    if (root_entries.empty()) {
        root_entries.emplace_back(MOVE_NONE);
        std::cout << OUTPUT_LOCK << "info depth 0 score "
                  << score_text(in_check(root_board) ? -MATE_VALUE : DRAW_VALUE, -INFINITE_VALUE, INFINITE_VALUE)
                  << std::endl
                  << OUTPUT_UNLOCK;
        return false;
    }
    Move book_move = MOVE_NONE;
    if (option_as_int("OwnBook") && !search_limits.infinite && !search_limits.mate)
        book_move = probe_book(book, root_board, option_as_text("Book File"), option_as_int("Best Book Move"));
    if (book_move != MOVE_NONE && find_root_entry(root_entries, book_move) >= 0) {
        move_to_front(book_move);
        return false;
    }
    return true;
}
