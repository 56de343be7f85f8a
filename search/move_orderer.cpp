/*
 * Binds the shared stage templates to this release's orderer and adds follow-up moves to the
 * killer stage. A node calls one init function, then asks for moves until it gets MOVE_NONE. After
 * a quiet cut-off, record_cutoff_move updates the frame's killers and the process-wide tables,
 * which steer ordering at later nodes.
 */
#include "search/move_orderer.h"

#include <cstring>

#include "core/attacks.h"
#include "core/keys.h"
#include "core/movegen.h"
#include "search/search.h"
#include "search/split.h"
// After this release's board, generation and exchange headers.
#include "search/move_orderer_stages.h"

MovePairStats FollowupTable;

void clear_statistics_tables() {
    std::memset(HistoryTable, 0, sizeof(HistoryTable));
    std::memset(GainTable, 0, sizeof(GainTable));
    std::memset(CounterMoveTable, 0, sizeof(CounterMoveTable));
    std::memset(FollowupTable, 0, sizeof(FollowupTable));
}

// Follow-ups go after the counter moves, at most up to slot 5. Unused counter slots hold
// MOVE_NONE, so comparing with them is harmless.
void MoveOrderer::fill_killers(MoveOrderer& o) {
    order_stages::fill_killers_and_counters(o);
    const ScoredMove* const k = o.killers;
    for (Move m : o.followup_moves)
        if (m != k[0].move && m != k[1].move && m != k[2].move && m != k[3].move) (o.end++)->move = m;
}

Value MoveOrderer::exchange_value(const Board& board, Move m) { return static_exchange(board, m); }

void orderer_init_main(MoveOrderer& o, const Board& board, Move tt_move, Depth depth,
                       const PieceSquareStats& history, const Move* counter_moves,
                       const Move* followup_moves, const SearchFrame* frame) {
    order_stages::init_main(o, board, tt_move, depth, history, counter_moves, frame);
    o.followup_moves[0] = followup_moves[0];
    o.followup_moves[1] = followup_moves[1];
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

// Threads at a split advance one shared cursor, so the split record's lock must be held.
Move orderer_next_move_at_split(SplitRecord& split) { return orderer_next_move(*split.orderer); }

// The board must stand as it was before the move, since movers are read from origin squares.
// quiets_before must not contain the move, or it gets the malus too.
void record_cutoff_move(const Board& board, SearchFrame* frame, Move move, Depth depth,
                        const Move* quiets_before, int count) {
    update_move_pair(frame->killers, move);

    const int bonus = depth * depth;
    // An update past the limit is dropped, not clamped: depth 16 gives 256, so an entry at 0 stays
    // 0.
    add_history(HistoryTable[piece_on(board, move_from(move))][move_to(move)], bonus, HISTORY_LIMIT);
    for (int i = 0; i < count; ++i) {
        const Move q = quiets_before[i];
        add_history(HistoryTable[piece_on(board, move_from(q))][move_to(q)], -bonus, HISTORY_LIMIT);
    }

    // Neither MOVE_NONE nor MOVE_NULL has distinct origin and target.
    const Move previous = (frame - 1)->current_move;
    if (move_from(previous) != move_to(previous)) {
        const Square s = move_to(previous);
        update_move_pair(CounterMoveTable[piece_on(board, s)][s], move);
    }

    const Move before_previous = (frame - 2)->current_move;
    // Learned only when the reply in between was its node's TT move. If that reply captured on the
    // square, the index uses the capturer.
    if (move_from(before_previous) != move_to(before_previous) && previous == (frame - 1)->tt_move) {
        const Square s = move_to(before_previous);
        update_move_pair(FollowupTable[piece_on(board, s)][s], move);
    }
}
