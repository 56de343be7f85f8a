/*
 * Gives the search its moves one at a time by forwarding to the shared staged orderer in
 * order_stages, and supplies the steps that are release 4's own. A node calls one of the three
 * set-ups first, then asks for the next move until it gets MOVE_NONE. Quiet cut-offs flow back
 * through update_history into HistoryTable, which the search hands to later set-ups, so earlier
 * results shape later ordering.
 */
#include "search/r4/move_orderer.h"

#include <cstring>

#include "core/attacks.h"
#include "core/keys.h"
#include "core/movegen.h"
#include "core/r4/attacks.h"
#include "search/r4/search.h"
#include "search/r4/split.h"
#include "search/move_terms.h"
// After this release's board, generation and exchange headers.
#include "search/move_orderer_stages.h"

void clear_statistics_tables() {
    std::memset(HistoryTable, 0, sizeof(HistoryTable));
    std::memset(GainTable, 0, sizeof(GainTable));
    std::memset(CounterMoveTable, 0, sizeof(CounterMoveTable));
}

// Only the last slot is emptied for a doubled counter move.
void MoveOrderer::fill_killers(MoveOrderer& o) {
    order_stages::fill_killers_and_counters(o);
    // Threads update the counter-move pair without locks, so it may hold one
    // move twice; hand such a move out once.
    if (o.counter_moves[1] != MOVE_NONE && o.counter_moves[1] == o.counter_moves[0]) o.killers[3].move = MOVE_NONE;
}

Value MoveOrderer::exchange_value(const Board& board, Move m) { return static_exchange(board, m, 0); }

Move MoveOrderer::quiesce_tt_move(const Board& board, Move tt_move) {
    // A quiet TT move belongs to stages this node does not run.
    return tt_move != MOVE_NONE && is_capture_or_promotion(board, tt_move) ? tt_move : MOVE_NONE;
}

void orderer_init_main(MoveOrderer& o, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const Move* counter_moves,
                       const SearchFrame* frame) {
    order_stages::init_main(o, board, tt_move, depth, history, counter_moves, frame);
}

void orderer_init_quiescence(MoveOrderer& o, const Board& board, Move tt_move, Depth depth,
                             const PieceSquareStats& history, Square recapture_square) {
    order_stages::init_quiescence(o, board, tt_move, depth, history, recapture_square);
}

void orderer_init_probcut(MoveOrderer& o, const Board& board, Move tt_move,
                          const PieceSquareStats& history, PieceType captured) {
    order_stages::init_probcut(o, board, tt_move, history, captured);
}

void orderer_score_captures(MoveOrderer& o) { order_stages::score_captures(o); }

void orderer_score_evasions(MoveOrderer& o) { order_stages::score_evasions(o); }

void orderer_next_stage(MoveOrderer& o) { order_stages::next_stage(o); }

Move orderer_next_move(MoveOrderer& o) { return order_stages::next_move(o); }

// Threads at a split point draw from the one orderer of the split node, so the caller must hold
// the record's lock.
Move orderer_next_move_at_split(SplitRecord& split) { return orderer_next_move(*split.orderer); }

// The board must stand before the moves, with each one unmade, because the table row comes from
// the piece on the from square. The search passes its quiet count less one, leaving out the last
// quiet tried: with five tried, four are marked down.
void update_history(const Board& board, Move move, Depth depth, const Move* quiets_before, int count) {
    // Grows with the square of the depth in half plies: depth 6 gives 36, depth 12 gives 144.
    const int bonus = depth * depth;
    add_history(HistoryTable[piece_on(board, move_from(move))][move_to(move)], bonus, HISTORY_LIMIT);
    for (int i = 0; i < count; ++i) {
        const Move q = quiets_before[i];
        add_history(HistoryTable[piece_on(board, move_from(q))][move_to(q)], -bonus, HISTORY_LIMIT);
    }
}
