// The rules of release 4's searches that keep counter moves and a cut-node
// flag: the counter moves of the move into a node for the ordering and the
// reductions, the reply recorded after a quiet cut-off, the "improving"
// test over the frame two plies up, and splits that hand the cut-node flag
// on. Release 4's SearchRules and those of the releases that search with
// the same statistics derive from CounterMoveRules.
#pragma once

#include "core/board.h"
#include "core/types.h"
#include "search/r4/move_orderer.h"
#include "search/r4/search.h"
#include "search/r4/search_state.h"
#include "search/r4/split.h"

struct CounterMoveRules {
    // The counter moves of the move into the node, copied: the table entry
    // may change while the loop runs (the node's own singular test, its
    // descendants and other threads record cut-off moves into it).
    struct MoveHints {
        Move counter_moves[2];
    };
    static void take_hints(const Board& board, const SearchFrame* frame, MoveHints& hints) {
        const Square s1 = move_to((frame - 1)->current_move);
        const Move* const entry = CounterMoveTable[piece_on(board, s1)][s1];
        hints.counter_moves[0] = entry[0];
        hints.counter_moves[1] = entry[1];
    }
    static void init_main_orderer(MoveOrderer& orderer, const Board& board, Move tt_move, Depth depth,
                                  const SearchFrame* frame, Value, const MoveHints& hints) {
        orderer_init_main(orderer, board, tt_move, depth, HistoryTable, hints.counter_moves, frame);
    }

    static bool improving(const SearchFrame* frame) {
        return frame->static_eval >= (frame - 2)->static_eval || frame->static_eval == NO_VALUE ||
               (frame - 2)->static_eval == NO_VALUE;
    }

    // The counter move of the move into the node after a quiet cut-off.
    static void record_reply(const Board& board, const SearchFrame* frame, Move best_move) {
        const Move previous = (frame - 1)->current_move;
        if (move_from(previous) != move_to(previous)) {
            const Square s = move_to(previous);
            update_move_pair(CounterMoveTable[piece_on(board, s)][s], best_move);
        }
    }

    static void split(SearchThread* thread, Board& board, SearchFrame* frame, Value alpha, Value beta,
                      Value* best_value, Move* best_move, Depth depth, Move threat_move, int move_count,
                      MoveOrderer* orderer, NodeKind node_kind, bool cut_node) {
        split_node(thread, board, frame, alpha, beta, best_value, best_move, depth, threat_move, move_count, orderer,
                   node_kind, cut_node);
    }
};
